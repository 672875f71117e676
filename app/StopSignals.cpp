#include "app/StopSignals.h"

#include <atomic>
#include <csignal>

namespace Vorn {

namespace {
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch a lock-free atomic");

void Note(int signal) {
    int none = 0;
    received.compare_exchange_strong(none, signal);
}
}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
}

int StopSignals::Received() { return received.load(); }

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

void StopSignals::Release() {
    for (int signal : kStopSignals) std::signal(signal, SIG_DFL);
}

}  // namespace Vorn
