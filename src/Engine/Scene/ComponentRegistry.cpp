/*
 * Keeps one program-wide map from type name to entry, where adding a name again replaces its entry
 * and the names come out sorted.
 */
#include "Engine/Scene/ComponentRegistry.h"

#include <map>

#include "Engine/Core/Log.h"

namespace Engine {
namespace {
// Built on first call, so registrations that run during static initialisation find it ready.
std::map<std::string, ComponentRegistry::Entry, std::less<>>& Table() {
    static std::map<std::string, ComponentRegistry::Entry, std::less<>> table;
    return table;
}
}  // namespace

void ComponentRegistry::Add(std::string name, Entry entry) {
    Table()[std::move(name)] = std::move(entry);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, entry] : Table())
        out.push_back(name);
    return out;
}

}  // namespace Engine
