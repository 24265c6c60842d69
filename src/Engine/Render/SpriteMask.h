#pragma once
// Not drawn itself: renderers set to VisibleInsideMask show only where some active mask's sprite has
// alpha above one half, those set to VisibleOutsideMask only where none has. Every mask a camera sees
// applies to every masked renderer (there are no sorting ranges).
#include <vector>

#include "Engine/Assets/Sprite.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteGeometry.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {

class SpriteMask : public Behaviour {
    COMPONENT_TYPE(SpriteMask)
public:
    Sprite* sprite = nullptr;

    void Bind(Fields& f) override { f("sprite", sprite); }
    // Adds the mask's shape, in world space, for the render pass.
    void SubmitMask(std::vector<DrawItem>& out) const;
    // The masked area's box in world space; empty without a sprite.
    Bounds2D bounds() const;
};

}  // namespace Engine
