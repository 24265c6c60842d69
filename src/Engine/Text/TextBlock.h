#pragma once
// A wrapping block of rich text for long texts: lines no wider than `width`, each `fontSize` high (both in
// the block's local units; the transform scales them). Tags: <b>, <i>, <size=N> with N in percent of
// fontSize (<size=150> is half as large again, and makes its line that much higher), <color=#RRGGBB[AA]>
// or <color=name>, and <br> or '\n' for a line break; other tags show as text. Directions are resolved on
// each paragraph (between line breaks) before it is broken into lines, so a wrapped line of an Arabic
// paragraph stays right to left even when it starts with a Latin word.
// Lines are measured at a fixed font size, so they break the same on every screen; they are drawn at the
// size the block has on screen, into one cached texture. Layout is redone only when the text, font,
// fontSize, width or the text language's form of Han characters change, drawing also when the on-screen
// size or the colour changes.
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/FontLineTexture.h"
#include "Engine/Text/FontRichText.h"
#include "Engine/Text/TextLanguage.h"
#include "Engine/Text/TextMesh.h"

namespace Engine {

class TextBlock : public Renderer {
    COMPONENT_TYPE(TextBlock)
public:
    static constexpr int kLayoutPixels = 100;  // the font size lines are measured at
    static constexpr int kMinDrawPixels = 4, kMaxDrawPixels = 256;

    std::string text;
    Font* font = nullptr;   // none: Font::Default()
    float fontSize = 0.1f;  // line height
    float width = 2.0f;     // 0 or less: lines break at line breaks only
    Color color = Color::white();
    TextAlignment alignment = TextAlignment::Left;
    TextAnchor anchor = TextAnchor::UpperLeft;  // of the box width x PreferredHeight()

    void Bind(Fields& f) override;
    void Submit(std::vector<DrawItem>& out) override;

    // Sum of the line heights, in local units.
    float PreferredHeight() const;
    // The text of each line as laid out, tags removed.
    std::vector<std::string> Lines() const;
    // Local units per pixel of the measuring font size.
    float LayoutUnitsPerPixel() const;
    // The font size in pixels that lines are drawn at: the block's line height on a screen 2 units high.
    int drawPixels() const;
    const Font& usedFont() const { return font ? *font : *Font::Default(); }
    const Texture2D* texture() const { return lines_.texture(); }

private:
    struct Line {
        std::vector<text::RichSpan> spans;
        float scale = 1;  // of the largest text on the line
        LineBidi bidi;    // from the line's paragraph
    };
    struct LayoutKey {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, width = 0;
        HanForm hanForm = HanForm::Default;  // faces of font collections follow it
    };
    bool LaidOut() const;  // the layout is of the current inputs
    void Layout() const;
    void Redraw(int pixels);
    static float SpanScale(const text::RichSpan& s) { return s.size > 0 ? s.size / 100.0f : 1.0f; }

    mutable LayoutKey laidOut_;
    mutable bool hasLayout_ = false;
    mutable std::vector<Line> layout_;
    mutable float height_ = 0;
    bool drawn_ = false;
    int drawnPixels_ = 0;
    float drawnRgb_[3] = {-1, -1, -1};
    std::vector<int> ascents_;  // pixels from each line's top to its baseline, at the drawn size
    FontLineTexture lines_;
};

}  // namespace Engine
