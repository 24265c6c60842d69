#pragma once
// Base of the 2D colliders. An enabled collider on an active object takes part in trigger contacts and
// point queries (Physics2D) and in pointer hits (PointerEvents). Shapes follow the object's world transform.
#include <cstdint>

#include "Engine/Core/Math.h"
#include "Engine/Physics/Bounds.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {

class Rigidbody2D;
class ShapeSet;

class Collider2D : public Behaviour {
public:
    bool isTrigger = false;
    Vector2 offset;  // local, before the transform

    Collider2D();
    ~Collider2D() override;

    void Bind(Fields& f) override {
        f("isTrigger", isTrigger);
        f("offset", offset);
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The body this collider belongs to: on its object or the nearest ancestor.
    Rigidbody2D* attachedRigidbody() const;
    // The world-space box around the shape; zero-sized at the object's position when there is no shape or
    // the collider is off.
    Bounds bounds() const;
    // Whether the world point lies inside the shape (edges have no inside); false while the collider is off.
    bool OverlapPoint(Vector2 point) const;

    // Appends the shape's pieces, placed in world space by the current transform.
    virtual void AddShapes(ShapeSet& out) const = 0;
    // Stable order of creation: sorts contact pairs so callbacks come in the same order every run.
    uint64_t serial() const { return serial_; }

private:
    uint64_t serial_;
};

}  // namespace Engine
