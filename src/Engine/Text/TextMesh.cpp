#include "Engine/Text/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/FontText.h"
#include "Engine/Text/TextLanguage.h"

namespace Engine {
namespace {
constexpr float kUnitsPerPixel = 0.1f;  // at characterSize 1

// Ors the tag bits into the base style, so a tag can add bold (1) or italic (2) but not take it
// away: base 2 with a bold span gives 3.
FontStyle With(FontStyle base, bool bold, bool italic) {
    int bits = static_cast<int>(base) | (bold ? 1 : 0) | (italic ? 2 : 0);
    return static_cast<FontStyle>(bits & 3);
}
}  // namespace

void TextMesh::Bind(Fields& f) {
    f("text", text);
    f("font", font);
    f("fontSize", fontSize);
    f("characterSize", characterSize);
    f("anchor", anchor);
    f("alignment", alignment);
    f("lineSpacing", lineSpacing);
    f("color", color);
    f("fontStyle", fontStyle);
    f("richText", richText);
    f("sortingOrder", sortingOrder);
}

// Sizes out of range are pulled in rather than refused: -5 gives 1, 600 gives 512.
int TextMesh::pixelSize() const {
    if (fontSize == 0) return kDefaultFontSize;
    return std::clamp(fontSize, 1, kMaxFontSize);
}

std::vector<text::RichSpan> TextMesh::Spans() const {
    return richText ? text::ParseRichText(text) : text::PlainSpans(text);
}

FontSpan TextMesh::ToFontSpan(const text::RichSpan& s) const {
    FontSpan out;
    out.text = s.text;
    out.style = With(fontStyle, s.bold, s.italic);
    out.pixels = s.size > 0 ? std::min(s.size, kMaxFontSize) : pixelSize();
    // The component's alpha goes on the vertices; a tag's own alpha is drawn in.
    out.color = s.color ? *s.color : Color{color.r, color.g, color.b, 1};
    return out;
}

float TextMesh::Measure(const std::vector<text::RichSpan>& spans) const {
    const Font& f = usedFont();
    float sum = 0;
    for (const text::RichSpan& s : spans) {
        FontSpan fs = ToFontSpan(s);
        sum += f.Advance(fs.text, fs.pixels, fs.style);
    }
    return sum;
}

float TextMesh::Width() const {
    float scale = gameObject() ? std::fabs(transform()->lossyScale().x) : 1.0f;
    return Measure(Spans()) * characterSize * scale * kUnitsPerPixel;
}

float TextMesh::WidthOfWidestWord() const {
    // Words keep the style of the spans they lie in.
    float widest = 0;
    // Pieces of the current word, carried across spans. For ab, then bold cd, then a plain span of
    // a space and e, the space closes ab+cd as one word and e is measured by the last finish.
    std::vector<text::RichSpan> word;
    auto finish = [&] {
        widest = std::max(widest, Measure(word));
        word.clear();
    };
    for (const text::RichSpan& s : Spans()) {
        size_t start = 0;
        while (true) {
            size_t space = s.text.find(U' ', start);
            text::RichSpan piece = s;
            piece.text =
                s.text.substr(start, space == std::u32string::npos ? std::u32string::npos : space - start);
            if (!piece.text.empty()) word.push_back(std::move(piece));
            if (space == std::u32string::npos) break;
            finish();
            start = space + 1;
        }
    }
    finish();
    float scale = gameObject() ? std::fabs(transform()->lossyScale().x) : 1.0f;
    return widest * characterSize * scale * kUnitsPerPixel;
}

void TextMesh::Redraw() {
    if (fontSize < 0 || fontSize > kMaxFontSize)
        Debug::LogWarning(Str("TextMesh on '", gameObject() ? gameObject()->path() : std::string("?"),
                              "': font size ", fontSize, " is outside 0..", kMaxFontSize, "; drawn at ",
                              pixelSize()));
    const Font& f = usedFont();
    std::vector<LineImage> images;
    lineInfo_.clear();
    for (const auto& line : text::SplitLines(Spans())) {
        std::vector<FontSpan> spans;
        LineInfo info;
        for (const text::RichSpan& s : line) {
            spans.push_back(ToFontSpan(s));
            FontMetrics m = f.Metrics(spans.back().pixels, spans.back().style);
            info.pitch = std::max(info.pitch, m.lineSkip);
            info.ascent = std::max(info.ascent, m.ascent);
        }
        // An empty line has no spans to take metrics from; without the component's own it would
        // have no height and the next line would land on it.
        if (line.empty()) {
            FontMetrics m = f.Metrics(pixelSize(), fontStyle);
            info = {m.lineSkip, m.ascent};
        }
        lineInfo_.push_back(info);
        images.push_back(RenderLine(f, spans));
    }
    lines_.Upload(images);
}

bool TextMesh::Drawn() const {
    const Key& d = drawn_;
    return d.text == text && d.font == &usedFont() && d.pixels == pixelSize() && d.style == fontStyle &&
           d.richText == richText && d.r == color.r && d.g == color.g && d.b == color.b &&
           d.hanForm == TextLanguage::hanForm();
}

void TextMesh::Submit(std::vector<DrawItem>& out) {
    if (text.empty() || !gameObject()) return;
    if (!Drawn()) {
        drawn_ = {text,      &usedFont(), pixelSize(),
                  fontStyle, richText,    color.r,
                  color.g,   color.b,     TextLanguage::hanForm()};
        Redraw();
    }
    const auto& bands = lines_.bands();
    if (!lines_.texture() || bands.empty()) return;

    float k = characterSize * kUnitsPerPixel;
    float height = 0, width = 0, lineTop = 0;
    for (size_t i = 0; i < lineInfo_.size(); ++i) {
        height += lineInfo_[i].pitch * (i + 1 < lineInfo_.size() ? lineSpacing : 1.0f);
        width = std::max(width, static_cast<float>(bands[i].width));
    }
    std::vector<float> baselines(bands.size());
    for (size_t i = 0, n = std::min(bands.size(), lineInfo_.size()); i < n; ++i) {
        baselines[i] = lineTop + lineInfo_[i].ascent * k;
        lineTop += lineInfo_[i].pitch * lineSpacing * k;
    }
    FontLineTexture::Placement place{static_cast<int>(anchor), static_cast<int>(alignment), width * k,
                                     height * k, k};
    DrawItem item = lines_.Place(*transform(), sortingOrder, color.a, place, baselines);
    if (!item.indices.empty()) out.push_back(std::move(item));
}

}  // namespace Engine
