#include "Engine/Core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace Engine {
namespace {
LogLevel g_level = LogLevel::Info;
std::mutex g_mutex;  // the plugin's thread may log too
std::mutex g_keysMutex;
std::set<std::string, std::less<>> g_keys;  // problems already reported once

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

// True the first time `key` is met since the start or the last ForgetWarnings.
bool FirstTime(std::string_view key) {
    std::lock_guard lock(g_keysMutex);
    if (g_keys.find(key) != g_keys.end()) return false;
    g_keys.emplace(key);
    return true;
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    if (level < g_level) return;
    std::lock_guard lock(g_mutex);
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
bool Debug::WarnOnce(std::string_view key, std::string_view message) {
    if (!FirstTime(key)) return false;
    LogWarning(message);
    return true;
}
bool Debug::ErrorOnce(std::string_view key, std::string_view message) {
    if (!FirstTime(key)) return false;
    LogError(message);
    return true;
}
void Debug::ForgetWarnings() {
    std::lock_guard lock(g_keysMutex);
    g_keys.clear();
}

}  // namespace Engine
