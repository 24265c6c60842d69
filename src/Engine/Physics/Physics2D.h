#pragma once
// Trigger contacts and queries over the 2D colliders. There is no solver: Step only finds which collider
// pairs overlap and calls OnTriggerEnter2D / OnTriggerStay2D / OnTriggerExit2D on every behaviour of both
// objects, the other collider as argument (disabled behaviours included, as that engine does); when a
// collider's Rigidbody2D sits on an ancestor, that object's behaviours hear it too.
//
// A pair reports when at least one of the two is a trigger and at least one sits on or under a
// Rigidbody2D that is simulated and not static (static and unsimulated bodies count as none); colliders of
// the same body never pair. Enter comes on the first step of an overlap, Stay on every later step, Exit on
// the first step without it, or at once when either collider is disabled or its object switched off.
//
// Shapes are tested with Box2D's collision functions (ShapeSet); the bookkeeping is ours.
#include <limits>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

class Collider2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Transform* transform = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    // One contact pass over the current transforms; runs after each FixedUpdate pass.
    static void Step();

    // The collider containing the world point; when several do, the one nearest the viewer (lowest
    // world z) wins, then the one enabled first.
    static Collider2D* OverlapPoint(Vector2 point);
    // Every collider containing the point, nearest the viewer first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    // The first collider along the ray. A zero direction asks for the collider under `origin` (the
    // OverlapPoint rule); a ray that starts inside a collider hits it at once, at the origin.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity());

    // Colliders taking part now (enabled, on active objects), in the order they were enabled.
    static const std::vector<Collider2D*>& colliders();
    // Overlapping pairs currently on record (tests and the state dump).
    static size_t contactCount();

private:
    friend class Collider2D;
    static void Register(Collider2D* collider);
    // Takes the collider out and sends Exit for each of its contacts, to both sides.
    static void Unregister(Collider2D* collider);
    // Takes the collider out without calls (it is being destroyed).
    static void Forget(Collider2D* collider);
};

}  // namespace Engine
