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
};

// Joins any streamable values into one string: Str("frame ", n, ": ", name).
template <class... Args>
std::string Str(Args&&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

}  // namespace Engine
