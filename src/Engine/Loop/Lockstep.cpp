#include "Engine/Loop/Lockstep.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace Engine {
namespace {
std::atomic<bool> g_enabled = false;

struct Sources {
    std::mutex mutex;
    int nextId = 1;
    // Shared, so that a wait under way keeps its function alive when its source goes meanwhile.
    std::map<int, std::shared_ptr<Lockstep::WaitIdle>> waits;
};

Sources& TheSources() {
    static Sources sources;
    return sources;
}
}  // namespace

Lockstep::Registration::Registration(WaitIdle waitIdle) {
    if (!waitIdle) return;
    Sources& s = TheSources();
    std::lock_guard lock(s.mutex);
    id_ = s.nextId++;
    s.waits.emplace(id_, std::make_shared<WaitIdle>(std::move(waitIdle)));
}

Lockstep::Registration::~Registration() {
    Release();
}

Lockstep::Registration::Registration(Registration&& other) noexcept : id_(other.id_) {
    other.id_ = 0;
}

Lockstep::Registration& Lockstep::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        Release();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void Lockstep::Registration::Release() {
    if (id_ == 0) return;
    Sources& s = TheSources();
    std::lock_guard lock(s.mutex);
    s.waits.erase(id_);
    id_ = 0;
}

void Lockstep::Enable(bool on) {
    g_enabled = on;
}

bool Lockstep::enabled() {
    return g_enabled;
}

void Lockstep::SettleSources() {
    std::vector<std::shared_ptr<WaitIdle>> waits;
    {
        Sources& s = TheSources();
        std::lock_guard lock(s.mutex);
        for (const auto& entry : s.waits)
            waits.push_back(entry.second);
    }
    for (const auto& wait : waits)
        (*wait)();
}

}  // namespace Engine
