#include "engine/core/Log.h"

#include <spdlog/spdlog.h>

#include <mutex>

namespace Engine {

namespace {
LogLevel g_consoleLevel = LogLevel::Info;
// spdlog makes its registry on first use. Made here, before main, it is not made by the
// windowed start's loading thread while the main thread logs too: the guard of that static
// sits inside the library, where the thread sanitizer cannot see it order the two.
[[maybe_unused]] spdlog::logger* const g_console = spdlog::default_logger_raw();

void ConsoleSink(const LogRecord& record) {
    // The level filter belongs to the console sink alone, so a replacement sink receives every
    // level.
    if (record.level < g_consoleLevel) return;
    switch (record.level) {
        case LogLevel::Debug: spdlog::debug("{}", record.message); break;
        case LogLevel::Info: spdlog::info("{}", record.message); break;
        case LogLevel::Warning: spdlog::warn("{}", record.message); break;
        case LogLevel::Error: spdlog::error("{}", record.message); break;
    }
}

Log::Sink& CurrentSink() {
    static Log::Sink sink = ConsoleSink;
    return sink;
}

// The network watcher's probes and the windowed start's loading thread log too: one record at a
// time reaches the sink, and a sink is not swapped while it writes. Recursive, so a sink that
// logs (or an assertion failing inside one) does not deadlock.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}
}  // namespace

void Log::Write(LogLevel level, std::string message) {
    std::lock_guard lock(SinkMutex());
    CurrentSink()(LogRecord{level, std::move(message)});
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : Sink(ConsoleSink);
    return previous;
}

void Log::SetConsoleLevel(LogLevel minimum) {
    std::lock_guard lock(SinkMutex());
    g_consoleLevel = minimum;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so nested captures must end in reverse order for each
    // to restore the right sink.
    _previous = Log::SetSink([this](const LogRecord& r) { _records.push_back(r); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

void LogCapture::Clear() {
    std::lock_guard lock(SinkMutex());
    _records.clear();
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(SinkMutex());
    for (const auto& r : _records)
        if (r.level == level && r.message.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace Engine
