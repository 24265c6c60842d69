#pragma once
// An off-screen image a camera can draw into (Camera::targetTexture, then Camera::Render). Its pixels
// live on the graphics side; ReadPixels copies them into a new texture (ReadPixelsInto into one the caller
// keeps), which is how a photo is taken.
#include <cstdint>

struct SDL_Texture;

namespace Engine {

class Texture2D;

class RenderTexture {
public:
    // Sizes outside 1..16384 are raised or lowered into that range with a warning.
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The drawing target, made on first use, cleared to transparent; made again (empty) after graphics
    // restart, since the old one went with the old renderer. Null without graphics.
    SDL_Texture* target();
    // A new texture (kept for the rest of the run) with the current pixels; null with a log line when
    // there is nothing to read.
    Texture2D* ReadPixels();
    // The current pixels into an existing texture of the same size (through SetPixels, so its GPU copy
    // follows): a caller that captures again and again keeps one texture instead of one per capture.
    // False with a log line, the texture unchanged, when the sizes differ or there is nothing to read.
    bool ReadPixelsInto(Texture2D& texture);

private:
    int width_, height_;
    SDL_Texture* texture_ = nullptr;
    uint64_t generation_ = 0;  // of the renderer that made texture_
};

}  // namespace Engine
