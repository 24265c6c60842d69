#pragma once
// How both HTTP back ends hand finished transfers to their callbacks; included by each back end after its
// own Transfer, which holds onDone, response and logUrl.
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "Engine/Core/Log.h"

namespace Engine::HttpDelivery {

// Only what is done now; requests that callbacks start are delivered by a later Poll. A callback that
// throws is logged and the others still run.
template <class DoneMap>
void DeliverDone(DoneMap& done) {
    std::vector<uint64_t> ready;
    ready.reserve(done.size());
    for (const auto& entry : done)
        ready.push_back(entry.first);
    for (uint64_t id : ready) {
        auto it = done.find(id);
        if (it == done.end()) continue;  // cancelled by an earlier callback
        auto t = std::move(it->second);
        done.erase(it);
        if (!t->onDone) continue;
        try {
            t->onDone(t->response);
        } catch (const std::exception& ex) {
            Debug::LogError(Str("HTTP ", t->logUrl, ": callback threw: ", ex.what()));
        } catch (...) {
            Debug::LogError(Str("HTTP ", t->logUrl, ": callback threw"));
        }
    }
}

}  // namespace Engine::HttpDelivery
