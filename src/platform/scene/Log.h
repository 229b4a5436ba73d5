#pragma once

#include <functional>
#include <sstream>
#include <string>

enum class LogLevel { Info, Warning, Error };

// The engine's one log. Lines go to standard error (unless quiet) and to every sink,
// so that an on-screen overlay or a test can read them.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    template <class... Args>
    static void Info(const Args&... args) { Write(LogLevel::Info, Join(args...)); }
    template <class... Args>
    static void Warning(const Args&... args) { Write(LogLevel::Warning, Join(args...)); }
    template <class... Args>
    static void Error(const Args&... args) { Write(LogLevel::Error, Join(args...)); }

    static void Write(LogLevel level, const std::string& line);
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetQuiet(bool quiet);

private:
    template <class... Args>
    static std::string Join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};
