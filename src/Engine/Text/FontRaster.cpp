#include "Engine/Text/FontRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Text/FontBidi.h"
#include "Engine/Text/FontLibrary.h"
#include "Engine/Text/FontText.h"

namespace Engine {
namespace {
constexpr int kMaxLineWidth = 8192;  // beyond what any texture of ours may hold

using text::Direction;

// A piece of the line drawn in one go: one face, one span, one embedding level.
struct Run {
    TTF_Font* face;
    uint8_t level;
    const char* script;
    size_t span;
    size_t visual;  // the leftmost place of its characters in the line's visual order
    std::string utf8;
    bool rightToLeft() const { return level % 2 == 1; }
};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The runs of the line, left to right. A run holds characters of one level, which stay together in the
// visual order, so ordering the runs by their leftmost character is the line's order.
std::vector<Run> Segment(const Font& font, const std::vector<FontSpan>& spans, const LineBidi* bidi) {
    std::u32string chars;
    std::vector<size_t> spanOf;
    for (size_t s = 0; s < spans.size(); ++s) {
        chars += spans[s].text;
        spanOf.insert(spanOf.end(), spans[s].text.size(), s);
    }
    text::BidiLine order =
        text::ReorderLine(chars, bidi ? bidi->levels : std::vector<uint8_t>{}, bidi && bidi->rightToLeft);
    std::vector<size_t> place(chars.size());
    for (size_t k = 0; k < order.visual.size(); ++k)
        place[order.visual[k]] = k;

    std::vector<Run> runs;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (text::IsControl(c)) continue;
        const FontSpan& span = spans[spanOf[i]];
        const uint8_t level = order.levels[i];
        const bool neutral = text::DirectionOf(c) == Direction::Neutral;
        Run* cur = runs.empty() || runs.back().span != spanOf[i] || runs.back().level != level ? nullptr
                                                                                               : &runs.back();
        // Spaces, punctuation and marks stay in the face of the run around them when it has them.
        TTF_Font* face = cur && neutral && TTF_GlyphIsProvided32(cur->face, c)
                             ? cur->face
                             : font.FaceFor(c, span.pixels, span.style);
        if (!face) continue;
        if (!cur || cur->face != face) {
            runs.push_back({face, level, neutral ? "Zyyy" : text::ScriptOf(c), spanOf[i], place[i], {}});
        } else if (!neutral && std::string_view(cur->script) == "Zyyy") {
            cur->script = text::ScriptOf(c);
        }
        runs.back().visual = std::min(runs.back().visual, place[i]);
        text::AppendUtf8(runs.back().utf8, c);
    }
    std::stable_sort(runs.begin(), runs.end(),
                     [](const Run& a, const Run& b) { return a.visual < b.visual; });
    return runs;
}

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128 and 1.0 stays 255.
uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Straight-alpha "over" of an ARGB8888 surface onto the line's RGBA pixels.
void Compose(LineImage& line, SDL_Surface* s, int x0, int y0) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        int ly = y0 + y;
        if (ly < 0 || ly >= line.height) continue;
        // pitch counts bytes and may exceed the visible width, so rows are found through a byte
        // pointer.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            int lx = x0 + x;
            if (lx < 0 || lx >= line.width) continue;
            uint32_t p = row[x];
            uint32_t sa = p >> 24;
            if (sa == 0) continue;
            uint8_t* d = &line.rgba[(static_cast<size_t>(ly) * line.width + lx) * 4];
            uint32_t src[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
            uint32_t da = d[3];
            if (da == 0) {
                d[0] = src[0], d[1] = src[1], d[2] = src[2], d[3] = static_cast<uint8_t>(sa);
                continue;
            }
            // With old alpha 255 and new alpha 128, keep is 127 and a is 255, so channel 200 over
            // 100 gives 150. sa is above 0 here, so a is never 0 in the division.
            uint32_t keep = da * (255 - sa) / 255;  // what shows of the old pixel, 0..255
            uint32_t a = sa + keep;
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<uint8_t>((src[k] * sa + d[k] * keep) / a);
            d[3] = static_cast<uint8_t>(a);
        }
    }
    SDL_UnlockSurface(s);
}
}  // namespace

LineImage RenderLine(const Font& font, const std::vector<FontSpan>& spans, const LineBidi* bidi) {
    std::vector<Run> runs = Segment(font, spans, bidi);

    struct Placed {
        Surface surface;
        int x, ascent;
    };
    std::vector<Placed> placed;
    int x = 0, ascent = 0, below = 0;
    for (const Run& run : runs) {
        if (FontLibrary::Shapes()) {
            TTF_SetFontDirection(run.face, run.rightToLeft() ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(run.face, run.script);
        }
        const Color& c = spans[run.span].color;
        SDL_Color fg{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
        Surface s(TTF_RenderUTF8_Blended(run.face, run.utf8.c_str(), fg));
        if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888)
            s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!s) {
            // Nothing visible in the run (SDL_ttf refuses zero-width text): keep its advance.
            int w = 0, h = 0;
            if (TTF_SizeUTF8(run.face, run.utf8.c_str(), &w, &h) == 0) x += w;
            continue;
        }
        int a = TTF_FontAscent(run.face);
        ascent = std::max(ascent, a);
        below = std::max(below, s->h - a);
        int w = s->w;
        placed.push_back({std::move(s), x, a});
        x += w;
    }
    LineImage line;
    if (placed.empty()) return line;
    if (x > kMaxLineWidth) {
        Debug::LogWarning(Str("a text line ", x, " pixels wide is cut at ", kMaxLineWidth));
        x = kMaxLineWidth;
    }
    line.width = x;
    line.height = ascent + below;
    line.ascent = ascent;
    line.rgba.assign(static_cast<size_t>(line.width) * line.height * 4, 0);
    for (const Placed& p : placed)
        Compose(line, p.surface.get(), p.x, ascent - p.ascent);
    return line;
}

}  // namespace Engine
