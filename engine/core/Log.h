#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogRecord {
    LogLevel level;
    std::string message;
};

// One sink for the whole program, so tests can capture what the game logged.
class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;

    static void Write(LogLevel level, std::string message);
    static void Debug(std::string message) { Write(LogLevel::Debug, std::move(message)); }
    static void Info(std::string message) { Write(LogLevel::Info, std::move(message)); }
    static void Warning(std::string message) { Write(LogLevel::Warning, std::move(message)); }
    static void Error(std::string message) { Write(LogLevel::Error, std::move(message)); }

    template <class... A> static void Debug(fmt::format_string<A...> f, A&&... a) {
        Debug(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Info(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Warning(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void Error(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    // Replaces the console sink until the returned previous sink is restored.
    static Sink SetSink(Sink sink);
    static void SetConsoleLevel(LogLevel minimum);
};

// Records everything logged while alive; the console stays quiet meanwhile.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Read it only while nothing logs on another thread; Contains may be asked at any time.
    const std::vector<LogRecord>& Records() const { return _records; }
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

private:
    std::vector<LogRecord> _records;
    Log::Sink _previous;
};

}  // namespace Engine
