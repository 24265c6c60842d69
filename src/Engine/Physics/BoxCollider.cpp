/*
 * Keeps one shared list of enabled boxes, which a box joins on enable and leaves on disable,
 * destroy or destruction. Pointer queries read the current transform: the planar test runs in the
 * box's local space, the depth range uses only world z and z scale.
 */
#include "Engine/Physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "Engine/Physics/PointerEvents.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {
// Never destroyed, for the same reason as the 2D collider table.
std::vector<BoxCollider*>& Boxes() {
    static auto* boxes = new std::vector<BoxCollider*>();
    return *boxes;
}
}  // namespace

BoxCollider::~BoxCollider() {
    std::erase(Boxes(), this);
}

void BoxCollider::OnEnable() {
    // The search keeps a repeated enable from listing a box twice or moving it from its place.
    if (std::find(Boxes().begin(), Boxes().end(), this) == Boxes().end()) Boxes().push_back(this);
}

void BoxCollider::OnDisable() {
    std::erase(Boxes(), this);
}

void BoxCollider::OnDestroy() {
    std::erase(Boxes(), this);
    PointerEvents::Forget(gameObject());
}

const std::vector<BoxCollider*>& BoxCollider::all() {
    return Boxes();
}

bool BoxCollider::ContainsXY(Vector2 world) const {
    Affine2D m = transform()->localToWorld();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // flattened to nothing
    Vector2 local = m.Inverse().Apply(world);
    return std::fabs(local.x - center.x) <= std::fabs(size.x) * 0.5f &&
           std::fabs(local.y - center.y) <= std::fabs(size.y) * 0.5f;
}

void BoxCollider::DepthRange(float& front, float& back) const {
    float z = transform()->position().z, sz = transform()->lossyScale().z;
    float z0 = z + sz * (center.z - std::fabs(size.z) * 0.5f);
    float z1 = z + sz * (center.z + std::fabs(size.z) * 0.5f);
    // A negative z scale swaps the faces: z 5, scale -2, center 1 and size 1 give 4 and 2, so
    // front is 2.
    front = std::min(z0, z1);
    back = std::max(z0, z1);
}

}  // namespace Engine
