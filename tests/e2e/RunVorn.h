#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

// Runs the real executable and keeps what it printed (stdout and stderr together).
struct VornRun {
    int exitCode = -1;
    std::string output;
};

inline VornRun RunShell(const std::string& command) {
    VornRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// `environment` is put before the command, e.g. "TMPDIR=/some/where".
inline VornRun RunVorn(const std::string& args, const std::string& environment = "") {
    return RunShell(environment + " " + std::string(VORN_EXE) + " " + args + " 2>&1");
}

// A run that must end by itself within `seconds`; one still going then is killed and reads
// exit code 124 (coreutils timeout), so a hang fails the test instead of stalling it.
constexpr int kTimedOut = 124;
inline VornRun RunVornWithin(int seconds, const std::string& args, const std::string& environment = "") {
    return RunShell(environment + " timeout -k 2 " + std::to_string(seconds) + " " + std::string(VORN_EXE) + " " +
                    args + " 2>&1");
}

inline std::filesystem::path FreshFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("vorn-e2e-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
