/*
 * Keeps one SDL target texture, made on demand, and copies its pixels back to the CPU. Both read
 * methods go through ReadAll, which takes the texture from target(), so reading before anything
 * was drawn gives a transparent image. generation_ records which run of the graphics made the
 * texture; when it no longer matches, the pointer is stale and is neither used nor destroyed.
 */
#include "Engine/Render/RenderTexture.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Graphics.h"

namespace Engine {
namespace {
// Runs in the initialiser list, so width_ and height_ hold usable sizes from the start: 0 becomes
// 1 and 20000 becomes 16384.
int Side(int v, const char* what) {
    int clamped = std::clamp(v, 1, 16384);
    if (clamped != v)
        Debug::LogWarning(Str("RenderTexture: ", what, " ", v, " out of 1..16384; using ", clamped));
    return clamped;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : width_(Side(width, "width")), height_(Side(height, "height")) {}

RenderTexture::~RenderTexture() {
    // A texture of a renderer that has since stopped went with it.
    if (texture_ && generation_ == Graphics::generation()) SDL_DestroyTexture(texture_);
}

SDL_Texture* RenderTexture::target() {
    if (!Graphics::ready()) return nullptr;
    if (texture_ && generation_ == Graphics::generation()) return texture_;
    SDL_Renderer* r = Graphics::renderer();
    // A stale pointer is simply overwritten here; destroying the old renderer already freed that
    // texture.
    texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    generation_ = Graphics::generation();
    // texture_ stays null after a failure, so the next call tries again.
    if (!texture_) {
        Debug::LogError(Str("cannot make a ", width_, "x", height_, " render texture: ", SDL_GetError()));
        return nullptr;
    }
    // A new target holds undefined pixels until it is cleared. The previous target is put back
    // because a caller may be in the middle of drawing to it.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, texture_);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetRenderTarget(r, previous);
    return texture_;
}

namespace {
// The whole target, top row first; false with a log line when there is nothing to read.
bool ReadAll(RenderTexture& from, const char* caller, std::vector<uint8_t>& rgba) {
    SDL_Texture* t = from.target();
    if (!t) {
        Debug::LogError(Str(caller, ": graphics not started"));
        return false;
    }
    SDL_Renderer* r = Graphics::renderer();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    Graphics::UseTarget(t);
    bool ok = Graphics::ReadTargetPixels(0, 0, from.width(), from.height(), rgba);
    SDL_SetRenderTarget(r, previous);
    return ok;
}
}  // namespace

Texture2D* RenderTexture::ReadPixels() {
    std::vector<uint8_t> rgba;
    if (!ReadAll(*this, "RenderTexture::ReadPixels", rgba)) return nullptr;
    return Texture2D::Create(width_, height_, std::move(rgba));
}

bool RenderTexture::ReadPixelsInto(Texture2D& texture) {
    // Checked before the read, so a mismatch costs no copy from the graphics side.
    if (texture.width() != width_ || texture.height() != height_) {
        Debug::LogError(Str("RenderTexture::ReadPixelsInto: the texture is ", texture.width(), "x",
                            texture.height(), ", the render texture ", width_, "x", height_,
                            "; the texture keeps its pixels"));
        return false;
    }
    std::vector<uint8_t> rgba;
    if (!ReadAll(*this, "RenderTexture::ReadPixelsInto", rgba)) return false;
    texture.SetPixels(std::move(rgba));
    return true;
}

}  // namespace Engine
