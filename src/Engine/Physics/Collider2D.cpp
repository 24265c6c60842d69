/*
 * Ties a collider's lifecycle to the physics and pointer tables and answers shape queries for the
 * derived colliders. Enable and disable register and unregister it, while destroy forgets it
 * altogether. Queries rebuild the shapes through the virtual AddShapes on each call, so they
 * follow the current transform and nothing cached can go stale.
 */
#include "Engine/Physics/Collider2D.h"

#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PointerEvents.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Physics/ShapeSet.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {
uint64_t g_nextSerial = 1;
}

Collider2D::Collider2D() : serial_(g_nextSerial++) {}

// Last line of defence: a collider freed without its lifecycle end must not stay in the tables.
Collider2D::~Collider2D() {
    Physics2D::Forget(this);
}

void Collider2D::OnEnable() {
    Physics2D::Register(this);
}
void Collider2D::OnDisable() {
    Physics2D::Unregister(this);
}

void Collider2D::OnDestroy() {
    Physics2D::Forget(this);
    PointerEvents::Forget(gameObject());
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject()->GetComponentInParent<Rigidbody2D>();
}

Bounds Collider2D::bounds() const {
    Vector3 position = transform()->position();
    ShapeSet shapes;
    // A collider that is off leaves the set empty, so it takes the zero-sized path below.
    if (isActiveAndEnabled()) AddShapes(shapes);
    b2AABB box;
    if (!shapes.BoxOf(0, shapes.size(), box)) return {position, {}};
    b2Vec2 c = box.GetCenter(), e = box.GetExtents();
    // The 2D box has no depth, so z comes from the object and its extent is zero.
    return {{c.x, c.y, position.z}, {e.x, e.y, 0}};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!isActiveAndEnabled()) return false;
    ShapeSet shapes;
    AddShapes(shapes);
    for (size_t i = 0; i < shapes.size(); ++i)
        if (shapes.Contains(i, ShapeSet::ToB2(point))) return true;
    return false;
}

}  // namespace Engine
