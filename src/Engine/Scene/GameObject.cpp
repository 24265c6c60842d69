/*
 * Implements the scene tree's nodes: lookup by name, path or tag, the active state, and the
 * ownership of components and children. An object's effective active state is cached and depends
 * on its own flag and its parent's state, so a change is pushed down the subtree. The World is
 * told about activations and new components only for live objects, and only after the tree itself
 * is up to date.
 */
#include "Engine/Scene/GameObject.h"

#include <algorithm>

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/World.h"

namespace Engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    // The Transform is linked by hand because it bypasses AddComponent; this also makes it the
    // first component.
    t->gameObject_ = this;
    t->transform_ = transform_;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, so that no component outlives the object it belongs to.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name) {
    World& world = World::Get();
    return world.AddRoot(world.activeScene(), std::make_unique<GameObject>(std::move(name)));
}

namespace {
// Depth-first, parent before children. An inactive object ends the search of its branch, since
// nothing below it can be active.
GameObject* FindByName(GameObject* o, std::string_view name) {
    if (!o->activeInHierarchy()) return nullptr;
    if (o->name() == name) return o;
    for (auto& c : o->children())
        if (auto* hit = FindByName(c.get(), name)) return hit;
    return nullptr;
}

template <class F>
void ForEachLoaded(F&& f) {
    for (Scene* s : World::Get().loadedScenes())
        for (auto& r : s->roots())
            f(r.get());
}

void CollectWithTag(GameObject* o, std::string_view tag, std::vector<GameObject*>& out) {
    if (!o->activeInHierarchy()) return;
    if (o->CompareTag(tag)) out.push_back(o);
    for (auto& c : o->children())
        CollectWithTag(c.get(), tag, out);
}
}  // namespace

// "Tray" matches an active object at any depth, "/Tray" only a root, and "Salon/Tray" starts at a
// root named Salon. The first match in scene and root order wins, and a same-named root is tried
// when an earlier one lacks the path or its target is inactive.
GameObject* GameObject::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    bool rooted = path.front() == '/';
    if (rooted) path.remove_prefix(1);
    size_t slash = path.find('/');
    if (!rooted && slash == std::string_view::npos) {
        GameObject* found = nullptr;
        ForEachLoaded([&](GameObject* r) {
            if (!found) found = FindByName(r, path);
        });
        return found;
    }
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* found = nullptr;
    ForEachLoaded([&](GameObject* r) {
        if (found || r->name() != rootName) return;
        Transform* t = rest.empty() ? r->transform() : r->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachLoaded([&](GameObject* r) { CollectWithTag(r, tag, out); });
    return out;
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o->scene_;
}

std::string GameObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    std::vector<GameObject*> changed;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, changed);
    // Every object in the list has just switched to the same state as this one, so a single flag
    // describes them all.
    if (live_ && !changed.empty()) World::Get().ActivationChanged(changed, activeInHierarchy_);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
    bool now = parentActive && activeSelf_;
    // Children depend on this object only through this value, so when it stays the same the whole
    // subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (auto& c : children_)
        c->UpdateActiveInHierarchy(now, changed);
}

// Unlike UpdateActiveInHierarchy, this visits the whole subtree even where nothing changes, so it
// also corrects stale flags below. It reports no changes, so the World isn't notified from here.
void GameObject::RecomputeActive(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : children_)
        c->RecomputeActive(activeInHierarchy_);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, uint8_t calls) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    // The mask and the back pointers are set before the World hears of the component.
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->calls_ = calls;
    components_.push_back(std::move(component));
    if (live_ && !dying_) World::Get().ComponentAdded(c, calls);
    return c;
}

// Hands ownership of this object and its subtree to the caller; dropping the result destroys them.
// The result is empty if the object has neither a parent nor a scene. Live and active flags keep
// their old values.
std::unique_ptr<GameObject> GameObject::DetachSelf() {
    auto take = [this](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        if (it == list.end()) return std::unique_ptr<GameObject>{};
        // Moved out before the erase, which would otherwise destroy the object along with its
        // slot.
        auto owned = std::move(*it);
        list.erase(it);
        return owned;
    };
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        owned = take(parent_->children_);
        parent_ = nullptr;
    } else if (scene_) {
        owned = take(scene_->roots_);
        scene_ = nullptr;
    }
    return owned;
}

}  // namespace Engine
