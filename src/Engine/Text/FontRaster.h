#pragma once
// Draws one line of styled text into RGBA pixels with SDL_ttf. Each character takes the first face of
// the font's chain that has it; neighbouring characters of one face, one span and one embedding level are
// shaped together (HarfBuzz: Arabic joins, Thai marks stack, right-to-left runs read right to left), and
// the runs are placed in the visual order of the Unicode bidirectional algorithm (FontBidi.h), so numbers
// and Latin words inside Arabic text, and Arabic inside Latin text, read as they should.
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

// The embedding levels of a line's characters (all of its spans' characters, in order), resolved on the
// paragraph the line was broken from, and that paragraph's base direction.
struct LineBidi {
    std::vector<uint8_t> levels;
    bool rightToLeft = false;
};

// An empty image (width 0) when nothing on the line has a glyph. Without `bidi` the line is a paragraph
// of its own.
LineImage RenderLine(const Font& font, const std::vector<FontSpan>& spans, const LineBidi* bidi = nullptr);

}  // namespace Engine
