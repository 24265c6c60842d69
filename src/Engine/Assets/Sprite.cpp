/*
 * Makes sprites from image files or, at run time, from a texture the caller already has. LoadAsset
 * starts with the whole image and the default settings, then lets an optional ".sprite" sidecar
 * change them; Create takes every setting from its arguments. Both hand the sprite to the
 * Resources cache, which owns it, so callers hold borrowed pointers that end with
 * Resources::Clear.
 */
#include "Engine/Assets/Sprite.h"

#include <atomic>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Log.h"

namespace Engine {
namespace {
// Numbers the sprites made by Create so that each gets its own cache key.
std::atomic<uint64_t> g_runtimeCount{0};

// Reads the sidecar's settings into the sprite's fields; a bad sidecar keeps every default with a warning.
void ApplySidecar(const std::string& path, const std::string& text, Rect& rectOut, Vector2& pivotOut,
                  float& ppuOut, std::array<float, 4>& borderOut) {
    // Read into copies, committed only when the whole sidecar is good.
    Rect rect = rectOut;
    Vector2 pivot = pivotOut;
    float ppu = ppuOut;
    std::array<float, 4> border = borderOut;
    // With exceptions switched off, bad syntax gives a discarded value, which is not an object
    // either, so the one check below covers both cases.
    auto j = nlohmann::json::parse(text, nullptr, false);
    auto bad = [&](const char* what) {
        Debug::LogWarning(Str(path, ".sprite: ", what, "; default import settings used"));
    };
    if (!j.is_object()) return bad("not a JSON object");
    auto numbers = [](const nlohmann::json& v, size_t n) {
        if (!v.is_array() || v.size() != n) return false;
        for (auto& e : v)
            if (!e.is_number()) return false;
        return true;
    };
    // Art drawn small and rendered at a zoom: its numbers are in drawing pixels, the image has scale x more.
    float scale = 1;
    if (j.contains("scale")) {
        if (!j["scale"].is_number() || j["scale"].get<float>() <= 0) return bad("scale must be > 0");
        scale = j["scale"].get<float>();
    }
    if (j.contains("pixelsPerUnit")) {
        if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0)
            return bad("pixelsPerUnit must be > 0");
        ppu = j["pixelsPerUnit"].get<float>();
    }
    if (j.contains("pivot")) {
        if (!numbers(j["pivot"], 2)) return bad("pivot must be [x, y]");
        pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
    }
    if (j.contains("border")) {
        if (!numbers(j["border"], 4)) return bad("border must be [left, bottom, right, top]");
        // A negative border is raised to 0 and does not reject the sidecar.
        for (int i = 0; i < 4; ++i)
            border[i] = std::max(0.0f, j["border"][i].get<float>());
    }
    if (j.contains("rect")) {
        if (!numbers(j["rect"], 4)) return bad("rect must be [x, y, width, height]");
        Rect r{j["rect"][0].get<float>() * scale, j["rect"][1].get<float>() * scale,
               j["rect"][2].get<float>() * scale, j["rect"][3].get<float>() * scale};
        // rect still covers the whole image here and is in image pixels, so the sidecar's numbers
        // must be scaled before this comparison.
        if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > rect.width ||
            r.y + r.height > rect.height)
            return bad("rect lies outside the image");
        rect = r;
    }
    rectOut = rect;
    pivotOut = pivot;
    // Scaling both keeps the size in units: with scale 2, a 16-pixel-wide rect at 100 pixels per
    // unit becomes 32 at 200, still 0.16 units. This also applies to the default when the sidecar
    // gives no pixelsPerUnit.
    ppuOut = ppu * scale;
    for (float& b : border)
        b *= scale;
    borderOut = border;
}
}  // namespace

Sprite* Sprite::LoadAsset(const std::string& path) {
    if (Asset* a = Resources::Cached("Sprite", path)) return static_cast<Sprite*>(a);
    Texture2D* texture = Texture2D::LoadAsset(path);
    if (!texture) return nullptr;
    auto s = std::make_unique<Sprite>();
    s->texture_ = texture;
    s->rect_ = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // A missing sidecar is normal: ReadText then returns nothing, and the sprite keeps the full
    // image and its defaults.
    if (auto side = Resources::ReadText(path, {".sprite"}))
        ApplySidecar(path, *side, s->rect_, s->pivot_, s->pixelsPerUnit_, s->border_);
    return static_cast<Sprite*>(Resources::Keep("Sprite", path, std::move(s)));
}

Sprite* Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                       std::array<float, 4> border) {
    if (!texture || rect.width <= 0 || rect.height <= 0 || pixelsPerUnit <= 0) {
        Debug::LogError("Sprite::Create: needs a texture, a non-empty rectangle and pixels per unit > 0");
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    s->texture_ = texture;
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    // A fresh key for each call, such as "(run time 1)", keeps Keep from replacing, and so
    // destroying, an earlier run-time sprite.
    std::string key = "(run time " + std::to_string(++g_runtimeCount) + ")";
    auto* kept = static_cast<Sprite*>(Resources::Keep("Sprite", key, std::move(s)));
    // Keep has just set the path to the made-up key. Emptying it marks the sprite as made at run
    // time; the cache entry stays under its key.
    kept->SetPath("");
    return kept;
}

}  // namespace Engine
