#pragma once
// A node of the scene tree: a name, a tag, an active flag, one Transform and any number of components.
// Objects own their children; scenes own their roots.
//
// Find answers active objects only: a name without '/' searches every loaded scene depth first; "A/B/C"
// starts at a root named A ("/A/B" likewise). Transform::Find("B/C") walks child names and sees inactive
// objects. Duplicate names: the first in hierarchy order wins.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Transform.h"

namespace Engine {

class Scene;

class GameObject;
namespace detail {
class TreeBuilder;
void Relink(GameObject* parent, std::unique_ptr<GameObject> child);
}  // namespace detail

class GameObject {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new empty object at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject");
    // Finds an active object by name or by path ("Salon/Table/Tray") in the loaded scenes.
    static GameObject* Find(std::string_view pathOrName);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform* transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    Scene* scene() const;
    // Names from the scene root down, joined by '/'.
    std::string path() const;
    // Part of a loaded scene (lifecycle calls happen), not a template or a tree being built.
    bool isLive() const { return live_; }

    template <class T>
    T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component, uint8_t calls);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class SceneSerializer;
    friend class detail::TreeBuilder;
    friend void detail::Relink(GameObject*, std::unique_ptr<GameObject>);
    template <class F>
    void ForEachInTree(F&& f);
    void UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed);
    void RecomputeActive(bool parentActive);
    std::unique_ptr<GameObject> DetachSelf();

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;
    bool dying_ = false;      // being destroyed: no more lifecycle calls
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class F>
void GameObject::ForEachInTree(F&& f) {
    f(this);
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->ForEachInTree(f);
}

template <class T>
T* GameObject::AddComponent() {
    uint8_t calls = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) calls = Behaviour::CallsOf<T>();
    return static_cast<T*>(AddComponent(std::make_unique<T>(), calls));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : GetComponents<T>())
        out.push_back(t);
    for (auto& child : children_)
        for (auto* t : child->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace Engine
