#pragma once
// A 3D box (center and size in local space) that only catches the pointer: it takes part in pointer hits
// like a 2D box over its x/y extent, at the depth of its front face, and in nothing else.
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {

class BoxCollider final : public Behaviour {
    COMPONENT_TYPE(BoxCollider)
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    ~BoxCollider() override;
    void Bind(Fields& f) override {
        f("center", center);
        f("size", size);
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Enabled boxes on active objects, in the order they were enabled.
    static const std::vector<BoxCollider*>& all();
    // Whether a world point lies within the box's x/y extent (rotation and scale included).
    bool ContainsXY(Vector2 world) const;
    // World z of the face nearest the viewer and of the farthest one.
    void DepthRange(float& front, float& back) const;
};

}  // namespace Engine
