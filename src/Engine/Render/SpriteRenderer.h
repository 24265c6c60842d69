#pragma once
// Draws a sprite at its object's transform: tinted, flipped around the pivot, simple or nine-sliced.
#include <vector>

#include "Engine/Assets/Sprite.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteGeometry.h"
#include "Engine/Scene/Fields.h"

namespace Engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

class SpriteRenderer : public Renderer {
    COMPONENT_TYPE(SpriteRenderer)
public:
    Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};  // world units before the transform, used when sliced
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    void Bind(Fields& f) override;
    void Submit(std::vector<DrawItem>& out) override;
    // The drawn area in world space; empty without a sprite.
    Bounds2D bounds() const;

private:
    bool Shape(SpriteShape& shape) const;
};

}  // namespace Engine
