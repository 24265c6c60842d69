/*
 * Filters messages by level and prints them to stderr, one line each. Log, LogWarning and LogError
 * only choose a level; Write does the work and holds g_mutex while printing, so lines from two
 * threads do not mix.
 */
#include "Engine/Core/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine {
namespace {
LogLevel g_level = LogLevel::Info;
std::mutex g_mutex;  // the plugin's thread may log too

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        default:
            return "error";
    }
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    // Off ranks above Error, so setting it silences all three wrappers.
    if (level < g_level) return;
    std::lock_guard lock(g_mutex);
    // A string_view need not end in a zero byte, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}
void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Debug::SetLevel(LogLevel level) {
    g_level = level;
}
LogLevel Debug::Level() {
    return g_level;
}

}  // namespace Engine
