#include "Engine/Render/RotatedCopies.h"

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TransformedCopy.h"

namespace Engine {
namespace {
// Frames in a row a picture is asked for before it is kept (the first two are drawn the usual way).
constexpr uint64_t kStillFrames = 3;
// Pixels of all copies together, in screens.
constexpr size_t kBudgetScreens = 2;
// Pixels around the turned rectangle's box: SDL sizes its turned surface from whole pixels.
constexpr float kMargin = 4;

struct Key {
    TurnedPicture picture;
    uint64_t version;
    float x, y, w, h;
    double angle;
    int flip;
    SDL_Rect clip;
    bool operator==(const Key& o) const {
        const TurnedPicture &a = picture, &b = o.picture;
        return a.texture == b.texture && a.mask == b.mask && a.sized == b.sized &&
               SDL_RectEquals(&a.source, &b.source) && a.w == b.w && a.h == b.h && a.baked == b.baked &&
               version == o.version && x == o.x && y == o.y && w == o.w && h == o.h && angle == o.angle &&
               flip == o.flip && SDL_RectEquals(&clip, &o.clip);
    }
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<const void*>()(k.picture.texture);
        auto mix = [&h](uint64_t v) { h = h * 1000003u ^ std::hash<uint64_t>()(v); };
        uint32_t bits[4];
        std::memcpy(bits, &k.x, sizeof(float));
        std::memcpy(bits + 1, &k.y, sizeof(float));
        std::memcpy(bits + 2, &k.w, sizeof(float));
        std::memcpy(bits + 3, &k.h, sizeof(float));
        uint64_t angle = 0;
        std::memcpy(&angle, &k.angle, sizeof(double));
        for (uint64_t v :
             {k.version, uint64_t(bits[0]), uint64_t(bits[1]), uint64_t(bits[2]), uint64_t(bits[3]), angle,
              uint64_t(k.picture.source.x), uint64_t(k.picture.source.y), uint64_t(k.picture.w),
              uint64_t(k.picture.h), uint64_t(k.flip)})
            mix(v);
        return h;
    }
};

struct Entry {
    SDL_Texture* texture = nullptr;
    SDL_Rect at{};  // where the kept pixels go on the target
    bool failed = false;
    uint64_t lastFrame = 0, streak = 0;
};

struct State {
    std::unordered_map<Key, Entry, KeyHash> copies;
    uint64_t frame = 1;
    uint64_t generation = 0;
    size_t pixels = 0;
    bool madeThisFrame = false;  // one a frame, so that pictures coming to rest together spread the cost
    std::vector<uint32_t> buffer;
};

State& S() {
    static State s;
    return s;
}

void Drop(State& s, Entry& e) {
    if (e.texture) {
        SDL_DestroyTexture(e.texture);
        s.pixels -= static_cast<size_t>(e.at.w) * e.at.h;
    }
    e.texture = nullptr;
}

// The target pixels the turned rectangle can touch, inside the clip and the viewport.
SDL_Rect Touched(const SDL_FRect& dst, double angle, const SDL_Rect& clip, const SDL_Rect& viewport) {
    const double radians = angle * M_PI / 180.0;
    const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    const double halfW = (dst.w * c + dst.h * s) / 2 + kMargin, halfH = (dst.w * s + dst.h * c) / 2 + kMargin;
    const double cx = dst.x + dst.w / 2.0, cy = dst.y + dst.h / 2.0;
    auto whole = [](double v) { return static_cast<int>(std::fmax(-1e7, std::fmin(1e7, v))); };
    const int x0 = whole(std::floor(cx - halfW)), y0 = whole(std::floor(cy - halfH));
    const SDL_Rect box{x0, y0, whole(std::ceil(cx + halfW)) - x0, whole(std::ceil(cy + halfH)) - y0};
    SDL_Rect inClip{}, out{};
    if (!SDL_IntersectRect(&box, &clip, &inClip) || !SDL_IntersectRect(&inClip, &viewport, &out)) return {};
    return out;
}

// Keeps the buffer (at.w x at.h ARGB) as the entry's copy at `at`.
bool Keep(State& s, Entry& e, const SDL_Rect& at) {
    SDL_Texture* kept = SDL_CreateTexture(Graphics::renderer(), SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC, at.w, at.h);
    if (!kept) return false;
    if (SDL_UpdateTexture(kept, nullptr, s.buffer.data(), at.w * 4) != 0) {
        SDL_DestroyTexture(kept);
        return false;
    }
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_BLEND);
    e.texture = kept;
    e.at = at;
    s.pixels += static_cast<size_t>(at.w) * at.h;
    return true;
}

// The turned texels over the pixels they can touch inside the clip: made by us where the texture can be
// read (TransformedCopy, the same texels), else SDL's rotating copy drawn without blending onto a cleared
// target like the current one and read back inside `at`, the current target, viewport and clip put back.
bool Make(State& s, Entry& e, SDL_Texture* from, const SDL_Rect* src, const SDL_FRect& dst, double angle,
          SDL_RendererFlip flip, const SDL_Rect& at, const SDL_Rect& targetClip) {
    TransformedCopy own;
    if (own.PlanTurned(from, src, dst, angle, flip, targetClip)) {
        const SDL_Rect& shown = own.at();
        if (shown.w < 1 || shown.h < 1) return false;
        s.buffer.resize(static_cast<size_t>(shown.w) * shown.h);
        own.Write(s.buffer.data(), shown.w);
        return Keep(s, e, shown);
    }
    SDL_Renderer* r = Graphics::renderer();
    SDL_Texture* target = SDL_GetRenderTarget(r);
    int tw = 0, th = 0;
    if (target)
        SDL_QueryTexture(target, nullptr, nullptr, &tw, &th);
    else
        SDL_GetRendererOutputSize(r, &tw, &th);
    SDL_Rect viewport{}, clip{};
    SDL_RenderGetViewport(r, &viewport);
    const bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &clip);
    SDL_Texture* scratch = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!scratch) return false;
    SDL_SetRenderTarget(r, scratch);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_RenderSetViewport(r, &viewport);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    // Unblended, SDL puts the turned texels onto the target as they are: the cleared pixels under them get
    // their alpha and colours unchanged, the others stay clear.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_RenderCopyExF(r, from, src, &dst, angle, nullptr, flip);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    s.buffer.resize(static_cast<size_t>(at.w) * at.h);
    bool ok = SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_ARGB8888, s.buffer.data(), at.w * 4) == 0;
    SDL_SetRenderTarget(r, target);
    SDL_RenderSetViewport(r, &viewport);
    SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
    SDL_DestroyTexture(scratch);
    return ok && Keep(s, e, at);
}
}  // namespace

bool RotatedCopies::Draw(const TurnedPicture& picture, SDL_Texture* from, const SDL_Rect* src,
                         const SDL_FRect& dst, double angle, SDL_RendererFlip flip, SDL_Color tint,
                         const SDL_Rect& clip) {
    State& s = S();
    SDL_Renderer* r = Graphics::renderer();
    if (!r || !from || !picture.texture || !Graphics::software()) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_GetTextureBlendMode(from, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
    if (s.generation != Graphics::generation()) {
        // Textures made on an older renderer went with it.
        s.copies.clear();
        s.pixels = 0;
        s.generation = Graphics::generation();
    }
    const Key k{picture, picture.texture->version(), dst.x, dst.y, dst.w, dst.h, angle, flip, clip};
    Entry& e = s.copies[k];
    if (e.lastFrame != s.frame) e.streak = e.lastFrame + 1 == s.frame ? e.streak + 1 : 1;
    e.lastFrame = s.frame;
    if (!e.texture && !e.failed && e.streak >= kStillFrames && !s.madeThisFrame) {
        SDL_Rect viewport{};
        SDL_RenderGetViewport(r, &viewport);
        const SDL_Rect at = Touched(dst, angle, clip, viewport);
        const size_t budget = kBudgetScreens * static_cast<size_t>(Graphics::width()) * Graphics::height();
        if (at.w < 1 || at.h < 1 || s.pixels + static_cast<size_t>(at.w) * at.h > budget) return false;
        e.failed = !Make(s, e, from, src, dst, angle, flip, at, clip);
        s.madeThisFrame = true;
        if (e.failed)
            Debug::WarnOnce("rotated copies|make", Str("cannot keep a turned copy: ", SDL_GetError(),
                                                       "; turned every frame instead"));
    }
    if (!e.texture) return false;
    SDL_SetTextureColorMod(e.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(e.texture, tint.a);
    SDL_RenderCopy(r, e.texture, nullptr, &e.at);
    return true;
}

void RotatedCopies::NextFrame() {
    State& s = S();
    ++s.frame;
    s.madeThisFrame = false;
    for (auto it = s.copies.begin(); it != s.copies.end();) {
        if (it->second.lastFrame + 1 >= s.frame) {
            ++it;
            continue;
        }
        Drop(s, it->second);
        it = s.copies.erase(it);
    }
}

void RotatedCopies::Clear() {
    State& s = S();
    if (s.generation == Graphics::generation())
        for (auto& [k, e] : s.copies)
            Drop(s, e);
    s.copies.clear();
    s.pixels = 0;
}

size_t RotatedCopies::count() {
    size_t n = 0;
    for (const auto& kv : S().copies)
        n += kv.second.texture != nullptr;
    return n;
}

}  // namespace Engine
