#include "Engine/Text/TextBlock.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/FontBidi.h"
#include "Engine/Text/FontText.h"
#include "Engine/Text/TextBlockLayout.h"
#include "Engine/Text/TextLanguage.h"

namespace Engine {
namespace {
constexpr int kMaxSpanPixels = 1000;

// Bold sets bit 0 and italic bit 1, so both together give 3; the values of FontStyle have to keep
// to these bits.
FontStyle StyleOf(const text::RichSpan& s) {
    return static_cast<FontStyle>((s.bold ? 1 : 0) | (s.italic ? 2 : 0));
}
// Rounds to whole pixels and keeps the result between 1 and kMaxSpanPixels, so a tiny <size> still
// asks for a real font size and a huge one stays bounded.
int Scaled(int pixels, float scale) {
    return std::clamp(static_cast<int>(std::lround(pixels * scale)), 1, kMaxSpanPixels);
}
}  // namespace

void TextBlock::Bind(Fields& f) {
    f("text", text);
    f("font", font);
    f("fontSize", fontSize);
    f("width", width);
    f("color", color);
    f("alignment", alignment);
    f("anchor", anchor);
    f("sortingOrder", sortingOrder);
}

// With fontSize 0.1 and a line skip of 120 pixels, one measuring pixel is about 0.00083 units.
// Without usable metrics or a positive fontSize the result is 0, which callers must not divide by.
float TextBlock::LayoutUnitsPerPixel() const {
    int skip = usedFont().Metrics(kLayoutPixels, FontStyle::Normal).lineSkip;
    return skip > 0 && fontSize > 0 ? fontSize / skip : 0.0f;
}

bool TextBlock::LaidOut() const {
    return hasLayout_ && laidOut_.text == text && laidOut_.font == &usedFont() &&
           laidOut_.fontSize == fontSize && laidOut_.width == width &&
           laidOut_.hanForm == TextLanguage::hanForm();
}

void TextBlock::Layout() const {
    if (LaidOut()) return;
    laidOut_ = {text, &usedFont(), fontSize, width, TextLanguage::hanForm()};
    hasLayout_ = true;
    layout_.clear();
    height_ = 0;
    const std::string where = gameObject() ? gameObject()->path() : std::string("?");
    if (!(fontSize > 0)) {
        if (!text.empty())
            Debug::LogWarning(Str("TextBlock on '", where, "': fontSize ", fontSize, " draws nothing"));
        return;
    }
    if (text.empty() || !usedFont().usable()) return;
    if (!(width > 0))
        Debug::LogWarning(
            Str("TextBlock on '", where, "': width ", width, "; lines break at line breaks only"));

    const Font& f = usedFont();
    std::vector<text::RichSpan> spans = text::ParseRichText(text);
    std::u32string chars;
    std::vector<float> widths;
    std::vector<size_t> spanOf;
    for (size_t s = 0; s < spans.size(); ++s) {
        int pixels = Scaled(kLayoutPixels, SpanScale(spans[s]));
        FontStyle style = StyleOf(spans[s]);
        chars += spans[s].text;
        const std::vector<float> w = f.Widths(spans[s].text, pixels, style);
        widths.insert(widths.end(), w.begin(), w.end());
        spanOf.insert(spanOf.end(), spans[s].text.size(), s);
    }
    // Directions are resolved on whole paragraphs, before the lines break; each line is ordered alone.
    std::vector<uint8_t> levels(chars.size(), 0);
    std::vector<bool> rightToLeft(chars.size(), false);
    for (size_t begin = 0; begin < chars.size();) {
        size_t end = std::min(chars.find(U'\n', begin), chars.size());
        text::BidiParagraph p = text::ResolveBidi(std::u32string_view(chars).substr(begin, end - begin));
        std::copy(p.levels.begin(), p.levels.end(), levels.begin() + static_cast<std::ptrdiff_t>(begin));
        std::fill(rightToLeft.begin() + static_cast<std::ptrdiff_t>(begin),
                  rightToLeft.begin() + static_cast<std::ptrdiff_t>(end), p.rightToLeft);
        begin = end + 1;
    }
    float unitsPerPixel = LayoutUnitsPerPixel();
    float maxWidth = width > 0 && unitsPerPixel > 0 ? width / unitsPerPixel : 0.0f;
    for (const text::WrappedLine& w : text::WrapLines(chars, widths, maxWidth)) {
        Line line;
        line.bidi.levels.assign(levels.begin() + static_cast<std::ptrdiff_t>(w.begin),
                                levels.begin() + static_cast<std::ptrdiff_t>(w.end));
        line.bidi.rightToLeft = w.begin < w.end && rightToLeft[w.begin];
        float scale = 0;
        for (size_t i = w.begin; i < w.end; ++i) {
            const text::RichSpan& from = spans[spanOf[i]];
            if (line.spans.empty() || spanOf[i] != spanOf[i - 1]) {
                line.spans.push_back(from);
                line.spans.back().text.clear();
            }
            line.spans.back().text.push_back(chars[i]);
            scale = std::max(scale, SpanScale(from));
        }
        line.scale = scale > 0 ? scale : 1.0f;
        height_ += fontSize * line.scale;
        layout_.push_back(std::move(line));
    }
}

float TextBlock::PreferredHeight() const {
    Layout();
    return height_;
}

std::vector<std::string> TextBlock::Lines() const {
    Layout();
    std::vector<std::string> out;
    for (const Line& line : layout_) {
        std::string s;
        for (const auto& span : line.spans)
            s += text::EncodeUtf8(span.text);
        out.push_back(std::move(s));
    }
    return out;
}

int TextBlock::drawPixels() const {
    int skip = usedFont().Metrics(kLayoutPixels, FontStyle::Normal).lineSkip;
    if (skip <= 0) return kMinDrawPixels;
    float scaleY = gameObject() ? std::fabs(transform()->lossyScale().y) : 1.0f;
    // A screen 1080 pixels high with fontSize 0.1 and scale 1 gives 54 pixels per line; with a
    // line skip of 120 at size 100 the font size becomes 54 * 100 / 120 = 45.
    float linePixels = fontSize * scaleY * Screen::height() / 2.0f;  // the screen is 2 units high
    long pixels = std::lround(linePixels * kLayoutPixels / skip);
    return static_cast<int>(std::clamp<long>(pixels, kMinDrawPixels, kMaxDrawPixels));
}

void TextBlock::Redraw(int pixels) {
    const Font& f = usedFont();
    float scale = static_cast<float>(pixels) / kLayoutPixels;
    std::vector<LineImage> images;
    ascents_.clear();
    for (const Line& line : layout_) {
        std::vector<FontSpan> spans;
        int ascent = 0;
        for (const text::RichSpan& s : line.spans) {
            FontSpan fs;
            fs.text = s.text;
            fs.style = StyleOf(s);
            fs.pixels = Scaled(kLayoutPixels, SpanScale(s) * scale);
            // The block's alpha goes on the vertices; a tag's own alpha is drawn in.
            fs.color = s.color ? *s.color : Color{color.r, color.g, color.b, 1};
            ascent = std::max(ascent, f.Metrics(fs.pixels, fs.style).ascent);
            spans.push_back(std::move(fs));
        }
        ascents_.push_back(ascent);
        images.push_back(RenderLine(f, spans, &line.bidi));
    }
    lines_.Upload(images);
}

void TextBlock::Submit(std::vector<DrawItem>& out) {
    if (!gameObject()) return;
    bool relaid = !LaidOut();
    Layout();
    if (layout_.empty()) return;
    int pixels = drawPixels();
    if (relaid || !drawn_ || pixels != drawnPixels_ || drawnRgb_[0] != color.r || drawnRgb_[1] != color.g ||
        drawnRgb_[2] != color.b) {
        drawn_ = true;
        drawnPixels_ = pixels;
        drawnRgb_[0] = color.r, drawnRgb_[1] = color.g, drawnRgb_[2] = color.b;
        Redraw(pixels);
    }
    const auto& bands = lines_.bands();
    // The loop below indexes layout_ by band, so the counts must agree before anything is placed.
    if (!lines_.texture() || bands.size() != layout_.size()) return;

    // Drawn pixels map to local units so that one em is as large as when measured.
    float k = LayoutUnitsPerPixel() * kLayoutPixels / pixels;
    float boxWidth = 0;
    if (width > 0) {
        boxWidth = width;
    } else {
        // Without a wrapping width the widest drawn line defines the box that alignment and anchor
        // work in.
        for (const auto& b : bands)
            boxWidth = std::max(boxWidth, b.width * k);
    }
    std::vector<float> baselines(bands.size());
    float lineTop = 0;
    for (size_t i = 0; i < bands.size(); ++i) {
        // Offsets grow downwards from the top of the block. With fontSize 0.1 and line scales 1
        // and 1.5 the lines start at 0 and 0.1, and the block ends at 0.25.
        baselines[i] = lineTop + ascents_[i] * k;
        lineTop += fontSize * layout_[i].scale;
    }
    FontLineTexture::Placement place{static_cast<int>(anchor), static_cast<int>(alignment), boxWidth, height_,
                                     k};
    DrawItem item = lines_.Place(*transform(), sortingOrder, color.a, place, baselines);
    if (!item.indices.empty()) out.push_back(std::move(item));
}

}  // namespace Engine
