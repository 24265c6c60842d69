#pragma once
// Levelled logging to stderr. Error-level lines are the platform's error log.
#include <sstream>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct Debug {
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // Lines below this level are dropped.
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Logs `message` as a warning the first time `key` comes up in this run and answers true; later calls
    // with the same key log nothing and answer false. A key names one distinct problem (the class and the
    // object's path, the resource path, ...), so a problem met every frame shows once.
    static bool WarnOnce(std::string_view key, std::string_view message);
    // The same at error level, for a failure the platform's error log must show once.
    static bool ErrorOnce(std::string_view key, std::string_view message);
    // Forgets every key, so each problem is reported again (tests, the runtime's reset).
    static void ForgetWarnings();
};

// Joins any streamable values into one string: Str("frame ", n, ": ", name).
template <class... Args>
std::string Str(Args&&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

}  // namespace Engine
