#pragma once
// Text drawn in the world, as Unity's TextMesh: a glyph advance of n pixels at the font size is
// n x characterSize x 0.1 local units (line height likewise, from the font's line skip), scaled by the
// transform. Lines split at '\n'; the whole block is placed by its anchor, each line by the alignment.
// With richText, <b>, <i>, <color=...> and <size=N> (N: font size in pixels) apply.
// The lines are drawn into one cached texture, redrawn only when the text, font, size, style, colour or the
// text language's form of Han characters change; the colour's alpha is applied per vertex, so fading does
// not redraw.
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/FontLineTexture.h"
#include "Engine/Text/FontRichText.h"
#include "Engine/Text/TextLanguage.h"

namespace Engine {

// Unity's TextAnchor and TextAlignment numbers.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class TextMesh : public Renderer {
    COMPONENT_TYPE(TextMesh)
public:
    static constexpr int kDefaultFontSize = 13;
    static constexpr int kMaxFontSize = 512;

    std::string text;
    Font* font = nullptr;  // none: Font::Default()
    int fontSize = 0;      // pixels; 0 means kDefaultFontSize
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1;
    Color color = Color::white();
    FontStyle fontStyle = FontStyle::Normal;
    bool richText = true;

    void Bind(Fields& f) override;
    void Submit(std::vector<DrawItem>& out) override;

    // Drawn width in world units of the whole text as one line: sum of advances x characterSize x
    // |world scale x| x 0.1.
    float Width() const;
    // The same measure of the widest piece of the text between spaces.
    float WidthOfWidestWord() const;

    const Font& usedFont() const { return font ? *font : *Font::Default(); }
    // The font size in pixels that the text is drawn and measured at.
    int pixelSize() const;
    // The cached drawing of the lines; null before the first Submit or when nothing draws.
    const Texture2D* texture() const { return lines_.texture(); }

private:
    // What the cached drawing was made from; compared in place each frame, copied only on a change.
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int pixels = 0;
        FontStyle style = FontStyle::Normal;
        bool richText = false;
        float r = -1, g = -1, b = -1;
        HanForm hanForm = HanForm::Default;
    };
    bool Drawn() const;
    struct LineInfo {
        int pitch = 0;   // pixels from this line's top to the next line's top (before lineSpacing)
        int ascent = 0;  // pixels from the line's top to its baseline
    };
    std::vector<text::RichSpan> Spans() const;
    FontSpan ToFontSpan(const text::RichSpan& s) const;
    float Measure(const std::vector<text::RichSpan>& spans) const;  // pixels
    void Redraw();

    Key drawn_;
    std::vector<LineInfo> lineInfo_;
    FontLineTexture lines_;
};

}  // namespace Engine
