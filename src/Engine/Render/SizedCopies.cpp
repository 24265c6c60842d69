#include "Engine/Render/SizedCopies.h"

#include <unordered_map>
#include <vector>

#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Graphics.h"

namespace Engine {
namespace {
// A copy unused for this many frames goes (a character that left, a size an animation passed through).
constexpr uint64_t kKeepFrames = 30;
// Pixels of all copies together, in screens; past it new sizes are drawn the usual way.
constexpr size_t kBudgetScreens = 4;

struct Key {
    const Texture2D* texture;
    uint64_t version;
    int x, y, sw, sh, w, h, flip;
    int wx, wy, ww, wh;  // the part of the w x h picture held
    uint32_t tint;       // RGBA, white for none
    bool opaqueOnly;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<const void*>()(k.texture);
        for (uint64_t v : {k.version, uint64_t(k.x), uint64_t(k.y), uint64_t(k.sw), uint64_t(k.sh),
                           uint64_t(k.w), uint64_t(k.h), uint64_t(k.flip), uint64_t(k.wx), uint64_t(k.wy),
                           uint64_t(k.ww), uint64_t(k.wh), uint64_t(k.tint), uint64_t(k.opaqueOnly)})
            h = h * 1000003u ^ std::hash<uint64_t>()(v);
        return h;
    }
};

// texture is null while the entry waits for a second frame or for budget, and after a failure.
// failed blocks further attempts for as long as the entry stays in the map.
struct Entry {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    bool failed = false;
    uint64_t firstFrame = 0, lastFrame = 0;
};

struct State {
    std::unordered_map<Key, Entry, KeyHash> copies;
    uint64_t frame = 1;
    uint64_t generation = 0;
    // Sum of w * h over the entries that hold a texture.
    size_t pixels = 0;
    // Scratch space for Make, kept so that its memory is reused from one copy to the next.
    std::vector<uint32_t> buffer;
    std::vector<int> columns;
};

State& S() {
    static State s;
    return s;
}

void Drop(State& s, Entry& e, const Key& k) {
    if (e.texture) {
        SDL_DestroyTexture(e.texture);
        s.pixels -= static_cast<size_t>(k.ww) * k.wh;
    }
    e.texture = nullptr;
}

// Nearest texels with centred steps in 16.16 fixed point, the way SDL's own scaled copies pick them.
void Steps(int from, int count, int to, bool mirrored, std::vector<int>& out) {
    out.resize(to);
    const uint64_t step = (static_cast<uint64_t>(count) << 16) / static_cast<uint64_t>(to);
    // Starting half a step in centres the samples: 4 texels drawn at 2 pick texels 1 and 3, and 2
    // drawn at 4 pick 0, 0, 1, 1. The step is rounded down, so the last sample stays inside the
    // source.
    uint64_t at = step / 2;
    for (int i = 0; i < to; ++i, at += step)
        out[mirrored ? to - 1 - i : i] = from + static_cast<int>(at >> 16);
}

bool Make(State& s, const Key& k, Entry& e) {
    const Texture2D& t = *k.texture;
    const int tw = t.width();
    // The GPU copy's ARGB texels where they can be read (the texture's pixels went), else its RGBA pixels.
    const UploadedTexels uploaded(&t);
    const std::vector<uint8_t>* rgba = uploaded.argb ? nullptr : &t.pixels();
    if (k.x < 0 || k.y < 0 || k.sw < 1 || k.sh < 1 || k.x + k.sw > tw || k.y + k.sh > t.height() ||
        (rgba && rgba->size() != static_cast<size_t>(tw) * t.height() * 4))
        return false;
    std::vector<int> rows;
    Steps(k.x, k.sw, k.w, (k.flip & SDL_FLIP_HORIZONTAL) != 0, s.columns);
    Steps(k.y, k.sh, k.h, (k.flip & SDL_FLIP_VERTICAL) != 0, rows);
    // The held part: the same texels the whole picture has there.
    s.columns.erase(s.columns.begin() + k.wx + k.ww, s.columns.end());
    s.columns.erase(s.columns.begin(), s.columns.begin() + k.wx);
    rows.erase(rows.begin() + k.wy + k.wh, rows.end());
    rows.erase(rows.begin(), rows.begin() + k.wy);
    s.buffer.resize(static_cast<size_t>(k.ww) * k.wh);
    uint32_t all = 0xff;
    uint32_t* out = s.buffer.data();
    // The tint as SDL's colour and alpha modulation applies it: channel * mod / 255, rounded down.
    const uint32_t mod[4] = {k.tint >> 24, (k.tint >> 16) & 0xff, (k.tint >> 8) & 0xff, k.tint & 0xff};
    const bool tinted = k.tint != 0xffffffffu;
    for (int row : rows) {
        const uint8_t* line = rgba ? &(*rgba)[static_cast<size_t>(row) * tw * 4] : nullptr;
        const uint32_t* words = rgba ? nullptr : uploaded.argb + static_cast<size_t>(row) * uploaded.pitch;
        for (int column : s.columns) {
            uint32_t c[4];
            if (line) {
                const uint8_t* p = line + static_cast<size_t>(column) * 4;
                c[0] = p[0], c[1] = p[1], c[2] = p[2], c[3] = p[3];
            } else {
                const uint32_t w = words[column];
                c[0] = (w >> 16) & 0xff, c[1] = (w >> 8) & 0xff, c[2] = w & 0xff, c[3] = w >> 24;
            }
            if (tinted)
                for (int i = 0; i < 4; ++i)
                    c[i] = c[i] * mod[i] / 255;
            all &= c[3];
            *out++ = (c[3] << 24) | (c[0] << 16) | (c[1] << 8) | c[2];
        }
    }
    // Streaming, so that a turned drawing of it can read its texels (TransformedCopy).
    SDL_Texture* texture = SDL_CreateTexture(Graphics::renderer(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, k.ww, k.wh);
    if (!texture) {
        Debug::LogWarning(Str("cannot make a ", k.ww, "x", k.wh, " copy of '", t.path(),
                              "': ", SDL_GetError(), "; drawn scaled instead"));
        return false;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    if (SDL_UpdateTexture(texture, nullptr, s.buffer.data(), k.ww * 4) != 0) {
        SDL_DestroyTexture(texture);
        return false;
    }
    e.opaque = all == 0xff;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    e.texture = texture;
    s.pixels += static_cast<size_t>(k.ww) * k.wh;
    return true;
}

// Room for `pixels` more within the budget, dropping copies not drawn in this frame or the last one (a
// scene that gave way to another) when needed; copies drawn every frame are never dropped for another.
bool Room(State& s, size_t pixels) {
    const size_t budget = kBudgetScreens * static_cast<size_t>(Graphics::width()) * Graphics::height();
    if (s.pixels + pixels <= budget) return true;
    for (auto& [k, e] : s.copies)
        if (e.texture && e.lastFrame + 1 < s.frame) Drop(s, e, k);
    return s.pixels + pixels <= budget;
}
}  // namespace

SizedCopy SizedCopies::Get(const Texture2D& texture, const SDL_Rect& source, int w, int h,
                           SDL_RendererFlip flip, bool opaqueOnly, SDL_Color tint, const SDL_Rect* part) {
    State& s = S();
    if (!Graphics::renderer() || w < 1 || h < 1) return {};
    const SDL_Rect whole{0, 0, w, h};
    SDL_Rect held = whole;
    if (part && !SDL_IntersectRect(part, &whole, &held)) return {};
    if (s.generation != Graphics::generation()) {
        // Textures made on an older renderer went with it.
        s.copies.clear();
        s.pixels = 0;
        s.generation = Graphics::generation();
    }
    const uint32_t rgba =
        (uint32_t{tint.r} << 24) | (uint32_t{tint.g} << 16) | (uint32_t{tint.b} << 8) | tint.a;
    const Key k{&texture,  texture.version(),
                source.x,  source.y,
                source.w,  source.h,
                w,         h,
                flip,      held.x,
                held.y,    held.w,
                held.h,    rgba,
                opaqueOnly};
    auto [it, added] = s.copies.try_emplace(k);
    Entry& e = it->second;
    if (added) e.firstFrame = s.frame;
    e.lastFrame = s.frame;
    if (!e.texture && !e.failed && e.firstFrame < s.frame && Room(s, static_cast<size_t>(held.w) * held.h))
        e.failed = !Make(s, k, e);
    if (e.texture && opaqueOnly && !e.opaque) {
        Drop(s, e, k);
        e.failed = true;  // not made again while it is asked for
    }
    return {e.texture, e.opaque, e.texture ? tint : SDL_Color{255, 255, 255, 255}};
}

void SizedCopies::NextFrame() {
    State& s = S();
    ++s.frame;
    for (auto it = s.copies.begin(); it != s.copies.end();) {
        // An entry last used in frame 10 survives up to frame 40 and goes in frame 41.
        if (it->second.lastFrame + kKeepFrames >= s.frame) {
            ++it;
            continue;
        }
        Drop(s, it->second, it->first);
        it = s.copies.erase(it);
    }
}

void SizedCopies::Clear() {
    State& s = S();
    // Under another generation the textures went with their renderer, so only the bookkeeping is
    // reset.
    if (s.generation == Graphics::generation())
        for (auto& [k, e] : s.copies)
            Drop(s, e, k);
    s.copies.clear();
    s.pixels = 0;
}

size_t SizedCopies::pixels() {
    return S().pixels;
}

void SizedCopies::Forget(const Texture2D* texture) {
    State& s = S();
    if (s.generation != Graphics::generation()) return;  // gone with the renderer already
    for (auto it = s.copies.begin(); it != s.copies.end();) {
        if (it->first.texture != texture) {
            ++it;
            continue;
        }
        Drop(s, it->second, it->first);
        it = s.copies.erase(it);
    }
}

size_t SizedCopies::bytes() {
    return S().pixels * 4;
}

// Entries that are waiting or have failed are not counted.
size_t SizedCopies::count() {
    size_t n = 0;
    for (const auto& kv : S().copies)
        n += kv.second.texture != nullptr;
    return n;
}

}  // namespace Engine
