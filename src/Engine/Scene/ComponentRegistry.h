#pragma once
// Component classes by type name, so that scene files can name them. Each class names itself with
// COMPONENT_TYPE(Name) and is registered once with Register<T>() at start-up: the engine's by
// Engine::Runtime, the game's by RegisterContentsComponents(), the SDK's by Mirt::RegisterSdkComponents().
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Scene/Component.h"

namespace Engine {

class ComponentRegistry {
public:
    struct Entry {
        std::function<std::unique_ptr<Component>()> make;
        uint8_t calls = 0;
    };
    template <class T>
    static void Register() {
        // Stays 0 for components that aren't Behaviours, which have no lifecycle methods for
        // CallsOf to compare.
        uint8_t calls = 0;
        if constexpr (std::is_base_of_v<Behaviour, T>) calls = Behaviour::CallsOf<T>();
        Add(T::kTypeName, Entry{[] { return std::make_unique<T>(); }, calls});
    }
    static void Add(std::string name, Entry entry);
    static const Entry* Find(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace Engine
