#pragma once
// Components attach behaviour and data to a GameObject. Behaviours get the engine's lifecycle calls.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/Scene/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Fields;
class Collider2D;

// Declares a component's type name (used by scene files and the state dump).
#define COMPONENT_TYPE(Name)                        \
public:                                             \
    static constexpr const char* kTypeName = #Name; \
    const char* TypeName() const override {         \
        return kTypeName;                           \
    }                                               \
                                                    \
private:

class Component {
public:
    virtual ~Component() = default;
    virtual const char* TypeName() const = 0;
    // Declares every serialised field once: loading, prefab copies and the state dump all use it.
    virtual void Bind(Fields& fields) {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    template <class T>
    T* GetComponent() const;
    // Debug::WarnOnce for a problem of this component: the key joins its class, its object's path and
    // `problem`, so each object reports its own problem once.
    bool WarnOnce(std::string_view problem, std::string_view message) const;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here so the hot paths need no lookup
};

class Behaviour : public Component {
public:
    // Which lifecycle calls a class overrides, so the loop only visits behaviours that do work.
    enum Calls : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    // Runs the routine at once up to its first suspension. Refused (warning) on an inactive object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    template <class T>
    static uint8_t CallsOf() {
        uint8_t calls = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            calls |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) calls |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) calls |= kLateUpdate;
        return calls;
    }

private:
    friend class World;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool dead_ = false;
    bool queuedForStart_ = false;
    uint8_t calls_ = kFixedUpdate | kUpdate | kLateUpdate;
    int liveRoutines_ = 0;
};

}  // namespace Engine
