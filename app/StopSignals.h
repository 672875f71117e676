#pragma once

namespace Vorn {

// SIGINT, SIGTERM and SIGHUP end a run between two frames, so it closes as at a normal end:
// the handler only notes the signal, and the frame loops ask for it.
class StopSignals {
public:
    // Installs the handlers; a second signal of the same kind kills at once.
    static void Install();
    // The first stop signal that arrived, or 0.
    static int Received();
    // The exit code of a run a signal stopped: 128 and the signal's number, as a shell reports it.
    static int ExitCode(int signal) { return 128 + signal; }
    // "SIGTERM" and the like, for the message at the end.
    static const char* Name(int signal);
    // Gives the signals back their default action, for a wait no frame loop watches.
    static void Release();
};

}  // namespace Vorn
