#pragma once
// Position, rotation about the view axis and scale, composed through the parents as a 2D affine matrix
// plus depth. Smaller z is nearer the viewer.
//
// Local position (x, y, z); rotation in degrees (a half-turn quaternion (0,0,1,0) is 180); local scale (x, y,
// z; a negative x flips). Setting a world position or rotation writes the local value that produces it.
#include <string_view>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"

namespace Engine {

// Column-major 2D affine matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2D Inverse() const;
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s);
};

class Transform final : public Component {
    COMPONENT_TYPE(Transform)
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    // Degrees about the view axis, as set (not wrapped).
    float localAngle() const { return localAngle_; }
    void SetLocalAngle(float degrees) { localAngle_ = degrees; }
    Quaternion localRotation() const { return Quaternion::Euler(0, 0, localAngle_); }
    void SetLocalRotation(Quaternion q) { localAngle_ = q.zDegrees(); }
    // Euler angles as the editor shows them: z wrapped into [0, 360).
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(Vector3 e) { localAngle_ = e.z; }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float angle() const;  // world degrees about the view axis
    void SetAngle(float worldDegrees);
    Quaternion rotation() const { return Quaternion::Euler(0, 0, angle()); }
    void SetRotation(Quaternion q) { SetAngle(q.zDegrees()); }
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 e) { SetAngle(e.z); }
    Vector3 lossyScale() const;

    Affine2D localToWorld() const;
    Affine2D worldToLocal() const { return localToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    // Hierarchy (held by the GameObjects).
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Finds a descendant by a path of child names ("Body/Head"), inactive ones included.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* other) const;

private:
    Vector3 localPosition_{0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    float localAngle_ = 0;
};

}  // namespace Engine
