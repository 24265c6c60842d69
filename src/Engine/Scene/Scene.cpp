/*
 * Finds a scene's root by name and defines its destructor where GameObject is complete.
 */
#include "Engine/Scene/Scene.h"

#include "Engine/Scene/GameObject.h"

namespace Engine {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

}  // namespace Engine
