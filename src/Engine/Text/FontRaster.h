#pragma once
// Draws one line of styled text into RGBA pixels with SDL_ttf. Each character takes the first face of
// the font's chain that has it; neighbouring characters of one face and one direction are shaped together
// (HarfBuzz: Arabic joins, Thai marks stack, right-to-left runs read right to left), and the runs are
// placed in the direction of the line's first strong character. Mixed-direction lines are ordered run by
// run, which covers a Latin word or a number inside Arabic text, not the whole bidirectional algorithm.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Text/Font.h"

namespace Engine {

struct FontSpan {
    std::u32string text;
    FontStyle style = FontStyle::Normal;
    int pixels = 13;
    Color color;  // drawn into the pixels
};

struct LineImage {
    int width = 0, height = 0;
    int ascent = 0;             // the baseline, in rows from the top
    std::vector<uint8_t> rgba;  // first row at the top; straight (not premultiplied) alpha
};

// An empty image (width 0) when nothing on the line has a glyph.
LineImage RenderLine(const Font& font, const std::vector<FontSpan>& spans);

}  // namespace Engine
