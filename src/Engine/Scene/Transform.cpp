/*
 * Computes world poses from local ones and edits the object hierarchy. Only local position, angle
 * and scale are stored; world values are worked out on each call by walking up the parents, and
 * the setters invert that walk. The x and y axes go through a 2D affine matrix, while z is scaled
 * and offset separately. Parent and child links live in GameObject, so SetParent moves ownership
 * between child and root lists and then tells World about changes in live or active state.
 */
#include "Engine/Scene/Transform.h"

#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/World.h"

namespace Engine {

// The first two values are the image of the x axis, the next two that of the y axis. With t (5,
// 0), 90 degrees and scale (2, 1), the point (1, 0) is stretched to (2, 0), turned to (0, 2) and
// moved to (5, 2).
Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) {
    float r = degrees * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};  // a zero scale collapses the space: answer identity
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is the negated translation taken through the inverted axes, so that the point
    // (tx, ty) maps back to the origin.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

namespace {
// Into [0, 360): a tiny negative angle plus a turn rounds up to 360 in float, which is 0 again.
float WrapDegrees(float degrees) {
    // fmod keeps the sign: -450 gives -90, which the next line lifts to 270.
    float z = std::fmod(degrees, 360.0f);
    if (z < 0) z += 360.0f;
    return z >= 360.0f ? 0.0f : z;
}
}  // namespace

Vector3 Transform::localEulerAngles() const {
    return {0, 0, WrapDegrees(localAngle_)};
}

// The parent's matrix stands on the left, so a point passes through the local transform first.
// Nothing is cached, and the cost grows with the depth of the tree.
Affine2D Transform::localToWorld() const {
    Affine2D local = Affine2D::TRS(localPosition_, localAngle_, localScale_);
    Transform* p = parent();
    return p ? p->localToWorld() * local : local;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    if (!p) return localPosition_;
    Vector2 xy = p->localToWorld().Apply(localPosition_);
    Vector3 pp = p->position();
    // With a parent at z 10 and z scale 2, a local z of 3 gives 16.
    return {xy.x, xy.y, pp.z + p->lossyScale().z * localPosition_.z};
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    if (!p) {
        localPosition_ = world;
        return;
    }
    Vector2 xy = p->worldToLocal().Apply(world);
    float sz = p->lossyScale().z;
    // Undoes the z step of position(): (16 - 10) / 2 gives 3. A zero parent scale cannot be
    // undone, so z becomes 0.
    float z = sz != 0 ? (world.z - p->position().z) / sz : 0.0f;
    localPosition_ = {xy.x, xy.y, z};
}

// The sum is not wrapped: 350 under a parent at 20 gives 370, which eulerAngles() shows as 10.
float Transform::angle() const {
    Transform* p = parent();
    return p ? p->angle() + localAngle_ : localAngle_;
}

void Transform::SetAngle(float worldDegrees) {
    Transform* p = parent();
    localAngle_ = p ? worldDegrees - p->angle() : worldDegrees;
}

Vector3 Transform::eulerAngles() const {
    return {0, 0, WrapDegrees(angle())};
}

// Multiplies the scales axis by axis up to the root; rotation between the levels plays no part.
Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 xy = localToWorld().Apply(local);
    return {xy.x, xy.y, position().z + lossyScale().z * local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 xy = worldToLocal().Apply(world);
    float sz = lossyScale().z;
    return {xy.x, xy.y, sz != 0 ? (world.z - position().z) / sz : 0.0f};
}

// Applies rotation only, so the length stays the same whatever the position and scale: at 90
// degrees (1, 0) becomes (0, 1).
Vector3 Transform::TransformDirection(Vector3 local) const {
    float r = angle() * Mathf::Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y, local.z};
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent_;
    return p ? p->transform_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (target == self->parent_) return;
    // The walk begins at the target itself, so making an object its own parent is refused too.
    for (GameObject* a = target; a; a = a->parent_) {
        if (a == self) {
            Debug::LogWarning(
                Str("SetParent: '", self->path(), "' cannot become a child of its own descendant"));
            return;
        }
    }
    if (target && self->live_ != target->live_ && self->live_) {
        Debug::LogWarning(
            Str("SetParent: a live object cannot move under a template ('", self->path(), "')"));
        return;
    }
    // World pose and scene are read before detaching, while the old parent chain is still there to
    // compute them.
    Vector3 worldPos = position();
    float worldAngle = angle();
    Vector3 worldScale = lossyScale();
    Scene* scene = self->scene();

    std::unique_ptr<GameObject> owned = self->DetachSelf();
    if (!owned) return;  // not in any tree yet: nothing owns it
    if (target) {
        self->parent_ = target;
        target->children_.push_back(std::move(owned));
    } else if (scene) {
        self->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    } else {
        Debug::LogWarning(Str("SetParent: '", self->name(), "' has no scene to become a root of"));
        return;
    }
    // Runs after the new link is set, because SetPosition and SetAngle convert through the current
    // parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetAngle(worldAngle);
        Vector3 ps = target ? target->transform_->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 needs a local 3; under a zero parent scale
        // the world value is kept as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    std::vector<GameObject*> changed;
    // A root counts as having an active parent.
    self->UpdateActiveInHierarchy(target ? target->activeInHierarchy_ : true, changed);
    // A template object that joins a live tree is made live as a whole; one that was live already
    // only reports the objects whose active state changed.
    if (target && target->live_ && !self->live_) {
        World::Get().MakeLive(self);
    } else if (self->live_ && !changed.empty()) {
        World::Get().ActivationChanged(changed, self->activeInHierarchy_);
    }
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children_.size());
}

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(ch.size())) {
        Debug::LogWarning(Str("GetChild: index ", index, " out of range on '", gameObject()->path(), "'"));
        return nullptr;
    }
    return ch[index]->transform_;
}

// Walks down one name per step, as in "Arm/Hand", taking the first child that matches without
// trying later ones of the same name. Empty parts are skipped, so "/Arm//Hand" finds the same
// object, and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (auto& c : cur->gameObject()->children_) {
            if (c->name() == part) {
                next = c->transform_;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

namespace {
// The list that owns the object: its parent's children, else its scene's roots, or null when it
// has neither.
std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* o) {
    if (o->parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&o->parent()->children());
    if (o->scene()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&o->scene()->roots());
    return nullptr;
}
}  // namespace

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList(gameObject());
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList(gameObject());
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    // The index is the place in the finished list: moving A to 2 in A, B, C, D gives B, C, A, D.
    // Clamping to the old size less one keeps the insert valid, since that equals the length after
    // the erase.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    // Taken out first, so that the erase drops an empty pointer and not the object.
    auto owned = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    // Any index past the end is clamped to the last place.
    SetSiblingIndex(1 << 30);
}

// True for the transform itself as well, and false for null.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

}  // namespace Engine
