#pragma once
// A named font: chains of font files tried in order, per character, so one text can mix Latin, Arabic,
// Thai and CJK. Resource path "Fonts/NAME" is the file Fonts/NAME.font:
//   {"files": ["/usr/share/fonts/.../NotoSans-Regular.ttf", ...fallbacks], "bold": [...], "italic": [...],
//    "boldItalic": [...]}
// Files are absolute or relative to the Resources folder. A style without its own files uses the
// regular ones with SDL_ttf's synthesised bold or slant; a style's own files come first in its chain.
// The default chain is Noto Sans, Noto Sans Arabic, Noto Sans Thai, Noto Sans CJK, DejaVu Sans.
// A file that is a collection of faces draws with its face for the text language's form of Han characters
// (TextLanguage.h), so Chinese text has Chinese shapes and Japanese text Japanese ones. A file of the chain
// is opened at a size only when a character of that size gets that far down the chain, so Latin text
// never holds the CJK faces (over 2 MB each) open.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Engine/Assets/Asset.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Unity's FontStyle numbers.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Line metrics in pixels; descent is the depth below the baseline (positive).
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;    // of one drawn line of this face
    int lineSkip = 0;  // from one baseline to the next
};

class Font : public Asset {
public:
    static inline const std::vector<std::string_view> kExtensions = {".font"};
    static Font* LoadAsset(const std::string& path);
    // Latin, Cyrillic and Greek (Noto Sans), then Arabic, Thai, CJK, then DejaVu Sans: for texts that
    // name no font.
    static Font* Default();

    struct Files {
        std::vector<std::string> regular, bold, italic, boldItalic;
    };
    // Files that are missing or not fonts are skipped with one warning each; `what` names the font in
    // log lines. A font without one usable regular file draws nothing and measures 0 (one error line).
    static std::unique_ptr<Font> FromFiles(const Files& files, std::string_view what);
    // Reads a .font description; null, with an error line, when the text is not one.
    static std::unique_ptr<Font> FromDescription(std::string_view json, std::string_view what);

    bool usable() const { return !chains_[0].empty(); }
    // The first face of the style's chain that has a glyph for `c`, at `pixels` (em size); null when none.
    // Faces of collections are those of the text language at the time of the call.
    TTF_Font* FaceFor(char32_t c, int pixels, FontStyle style) const;
    // The file of that face, "" when no file of the chain has the glyph.
    std::string FileFor(char32_t c, FontStyle style) const;
    // The family name of that face ("Noto Sans CJK SC"), "" when no file of the chain has the glyph.
    std::string FamilyFor(char32_t c, FontStyle style) const;
    // Sum of glyph advances in pixels; characters that no font has, and control characters, add nothing.
    // Runs of Arabic letters count the advances of their joined forms, as drawn.
    float Advance(std::u32string_view text, int pixels, FontStyle style) const;
    // Each character's part of that sum, in the text's order.
    std::vector<float> Widths(std::u32string_view text, int pixels, FontStyle style) const;
    float Advance(std::string_view utf8, int pixels, FontStyle style) const;
    // Of the chain's first face; zero when the font has none.
    FontMetrics Metrics(int pixels, FontStyle style) const;

private:
    struct Link {
        std::string file;
        int synthesised = 0;  // TTF_STYLE_* bits SDL_ttf adds to the file's own style
    };
    struct Face {
        const Link* link;
        TTF_Font* font = nullptr;  // opened when first needed
        bool tried = false;        // opened, or failed to open
    };
    std::vector<Face>& Faces(int pixels, FontStyle style) const;
    // The face's handle, opened now if it was not yet; null when the file does not open.
    static TTF_Font* Opened(Face& face, int pixels);
    // The first face of the chain at `pixels` that has a glyph for `c`.
    const Face* Providing(char32_t c, int pixels, FontStyle style) const;

    std::array<std::vector<Link>, 4> chains_;  // by FontStyle
    // (pixels, style, HanForm) -> the chain's faces at that size, opened as they are needed
    mutable std::map<std::tuple<int, int, int>, std::vector<Face>> faces_;
};

}  // namespace Engine
