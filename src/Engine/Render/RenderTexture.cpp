#include "Engine/Render/RenderTexture.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Graphics.h"

namespace Engine {
namespace {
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
    texture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    generation_ = Graphics::generation();
    if (!texture_) {
        Debug::LogError(Str("cannot make a ", width_, "x", height_, " render texture: ", SDL_GetError()));
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, texture_);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetRenderTarget(r, previous);
    return texture_;
}

Texture2D* RenderTexture::ReadPixels() {
    SDL_Texture* t = target();
    if (!t) {
        Debug::LogError("RenderTexture::ReadPixels: graphics not started");
        return nullptr;
    }
    SDL_Renderer* r = Graphics::renderer();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    Graphics::UseTarget(t);
    std::vector<uint8_t> rgba;
    bool ok = Graphics::ReadTargetPixels(0, 0, width_, height_, rgba);
    SDL_SetRenderTarget(r, previous);
    return ok ? Texture2D::Create(width_, height_, std::move(rgba)) : nullptr;
}

}  // namespace Engine
