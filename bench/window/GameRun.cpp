/*
 * Runs the game as a child process in a throwaway data folder and collects what can be learned
 * from outside. A save is seeded first, then the child is spawned with its output sent to a file,
 * waited for, and its exit status and resource use read from the kernel. The probe's frame log and
 * the captured output are read only after the child has ended, and the folder is removed last.
 */
#include "bench/window/GameRun.h"

#include "engine/platform/PrefsStore.h"
#include "framework/data/PrefsKey.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

// Uses the same clock as FrameProbe, which subtracts the launch time passed to it from its own
// swap stamps.
std::int64_t MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Seconds and microseconds to milliseconds: 1 s and 250000 µs give 1250.
double Ms(timeval t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; }

// A file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool SeedSave(const std::filesystem::path& folder, int savedLevel) {
    auto opened = Engine::PrefsStore::Open(folder / Engine::PrefsStore::FileName);
    return opened.ok() && opened.store->SetInt(Zarvik::PrefsKeyName(Zarvik::PrefsKey::Level), savedLevel);
}

}  // namespace

GameRunResult RunGame(const GameRunOptions& options) {
    GameRunResult result;
    // mkdtemp writes the chosen name over the X's in place, so the string must be mutable and the
    // paths are built from it afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn-window-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return result;
    const std::filesystem::path folder = pattern;
    const std::filesystem::path frames = folder / "frames.txt";
    const std::filesystem::path output = folder / "output.txt";
    if (!SeedSave(folder, options.savedLevel)) {
        result.output = "cannot write the save in " + folder.string();
        return result;
    }

    std::vector<std::string> arguments{VORN_APP};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    arguments.insert(arguments.end(), {"--data-dir", folder.string()});
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    // Taken before the spawn, so wall time and frame stamps include process creation and loading.
    const std::int64_t launchNs = MonotonicNs();
    if (options.probe) {
        environment.push_back(std::string("LD_PRELOAD=") + VORN_FRAME_PROBE);
        environment.push_back("VORN_PROBE_OUT=" + frames.string());
        environment.push_back("VORN_PROBE_LAUNCH_NS=" + std::to_string(launchNs));
    }
    // The lists point into the strings' own buffers, so neither vector may change once its list is
    // made. The closing null is what exec uses to find the end.
    auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> list;
        for (std::string& s : strings) list.push_back(s.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Order matters: stdout is opened on the file first, then stderr is made a copy of it, so both
    // land in one log.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // If the spawn fails, the figures stay 0 and exitedCleanly stays false.
    if (spawned == 0) {
        int status = 0;
        rusage usage{};
        // wait4 rather than waitpid, because it also returns this child's own resource usage.
        wait4(child, &status, 0, &usage);
        result.wallMs = static_cast<double>(MonotonicNs() - launchNs) * 1e-6;
        result.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        result.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
        result.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    }
    result.output = ReadAll(output);
    std::ifstream log(frames);
    // Stops at the first record that does not parse in full. Without the probe there is no such
    // file, and the list stays empty.
    for (FrameStamp f{}; log >> f.msSinceLaunch >> f.drawCalls >> f.sleptMs;) result.frames.push_back(f);

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}
