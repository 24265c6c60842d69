#pragma once
// A rectangle of a texture with a pivot, a size in world units (pixels per unit) and a nine-slice border.
// Import settings come from a sidecar file NAME.sprite next to the image:
//   {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [left, bottom, right, top], "rect": [x, y, w, h]}
// The defaults are 100 pixels per unit and a centred pivot; border and rect are in pixels, origin bottom
// left. Sidecars under assets/art may add "scale", the zoom the build renders the SVG at.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Math.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin at the texture's bottom left
    bool operator==(const Rect&) const = default;
};

class Sprite : public Asset {
public:
    static inline const std::vector<std::string_view> kExtensions = Texture2D::kExtensions;
    static Sprite* LoadAsset(const std::string& path);
    // A sprite made at run time from a texture (downloaded images, captures); kept for the rest of the run.
    // pivot is relative to the rectangle (0..1).
    static Sprite* Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f,
                          std::array<float, 4> border = {0, 0, 0, 0});

    Texture2D* texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }  // relative, 0..1
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const std::array<float, 4>& border() const { return border_; }  // left, bottom, right, top in pixels
    Vector2 size() const {
        return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
    }  // world units

private:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    std::array<float, 4> border_{0, 0, 0, 0};
};

}  // namespace Engine
