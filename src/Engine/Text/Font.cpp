#include "Engine/Text/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Log.h"
#include "Engine/Text/FontLibrary.h"
#include "Engine/Text/FontText.h"
#include "Engine/Text/TextLanguage.h"

namespace Engine {
namespace {
using Json = nlohmann::json;
constexpr int kProbeSize = 16;  // any size tells which glyphs a face has

// Order is preference: the first file with a glyph wins, so DejaVu, last in each list, only fills
// gaps. The italic lists name no Arabic, Thai or CJK file of their own; for those the chains built
// in FromFiles go on to upright files with a synthesised slant.
Font::Files BuiltInFiles() {
    const std::string noto = "/usr/share/fonts/truetype/noto/";
    const std::string cjk = "/usr/share/fonts/opentype/noto/";
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    Font::Files f;
    f.regular = {noto + "NotoSans-Regular.ttf", noto + "NotoSansArabic-Regular.ttf",
                 noto + "NotoSansThai-Regular.ttf", cjk + "NotoSansCJK-Regular.ttc",
                 dejavu + "DejaVuSans.ttf"};
    f.bold = {noto + "NotoSans-Bold.ttf", noto + "NotoSansArabic-Bold.ttf", noto + "NotoSansThai-Bold.ttf",
              cjk + "NotoSansCJK-Bold.ttc", dejavu + "DejaVuSans-Bold.ttf"};
    f.italic = {noto + "NotoSans-Italic.ttf", dejavu + "DejaVuSans-Oblique.ttf"};
    f.boldItalic = {noto + "NotoSans-BoldItalic.ttf", dejavu + "DejaVuSans-BoldOblique.ttf"};
    return f;
}

std::string Resolve(const std::string& file) {
    std::filesystem::path p(file);
    return p.is_absolute() ? file : (Resources::root() / p).string();
}

// The files of one list that open as fonts; the others are reported once each.
std::vector<std::string> Usable(const std::vector<std::string>& files, std::string_view what) {
    std::vector<std::string> out;
    for (const std::string& given : files) {
        std::string file = Resolve(given);
        std::string why;
        if (FontLibrary::Probe(file, why))
            out.push_back(file);
        else
            Debug::LogWarning(Str(what, ": font file \"", file, "\" skipped: ", why));
    }
    return out;
}

// A missing key leaves the list empty without a warning, and a wrong entry is dropped while the
// others are kept: ["a.ttf", 5] gives one file and a warning about entry 1.
void ReadList(const Json& j, const char* key, std::vector<std::string>& out, std::string_view what) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array()) {
        Debug::LogWarning(Str(what, ": \"", key, "\" should be a list of font files; ignored"));
        return;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        if ((*it)[i].is_string())
            out.push_back((*it)[i].get<std::string>());
        else
            Debug::LogWarning(
                Str(what, ": /", key, "/", i, ": expected a file name, got ", (*it)[i].type_name()));
    }
}
}  // namespace

std::unique_ptr<Font> Font::FromFiles(const Files& files, std::string_view what) {
    auto font = std::make_unique<Font>();
    auto regular = Usable(files.regular, what);
    auto bold = Usable(files.bold, what);
    auto italic = Usable(files.italic, what);
    auto boldItalic = Usable(files.boldItalic, what);
    auto add = [&font](FontStyle style, const std::vector<std::string>& list, int synthesised) {
        for (const std::string& f : list)
            font->chains_[static_cast<int>(style)].push_back({f, synthesised});
    };
    // The order of these calls is the fallback order. Bold italic goes from real files to more and
    // more synthesis: bold italic files, bold ones slanted, italic ones thickened, then regular
    // ones with both, so a glyph missing from one list is still sought in the next.
    add(FontStyle::Normal, regular, TTF_STYLE_NORMAL);
    add(FontStyle::Bold, bold, TTF_STYLE_NORMAL);
    add(FontStyle::Bold, regular, TTF_STYLE_BOLD);
    add(FontStyle::Italic, italic, TTF_STYLE_NORMAL);
    add(FontStyle::Italic, regular, TTF_STYLE_ITALIC);
    add(FontStyle::BoldAndItalic, boldItalic, TTF_STYLE_NORMAL);
    add(FontStyle::BoldAndItalic, bold, TTF_STYLE_ITALIC);
    add(FontStyle::BoldAndItalic, italic, TTF_STYLE_BOLD);
    add(FontStyle::BoldAndItalic, regular, TTF_STYLE_BOLD | TTF_STYLE_ITALIC);
    if (!font->usable())
        Debug::LogError(Str(what, ": no usable font file; its text draws nothing and measures 0"));
    return font;
}

std::unique_ptr<Font> Font::FromDescription(std::string_view json, std::string_view what) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    Json j = Json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogError(Str(what, ": not a font description (expected {\"files\": [...]})"));
        return nullptr;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "files" && it.key() != "bold" && it.key() != "italic" && it.key() != "boldItalic")
            Debug::LogWarning(Str(what, ": /", it.key(), ": unknown key ignored"));
    Files files;
    ReadList(j, "files", files.regular, what);
    ReadList(j, "bold", files.bold, what);
    ReadList(j, "italic", files.italic, what);
    ReadList(j, "boldItalic", files.boldItalic, what);
    return FromFiles(files, what);
}

// A failure is not kept here, so a later call for the same path tries again; a success is handed
// over to Resources, and the caller gets a plain pointer.
Font* Font::LoadAsset(const std::string& path) {
    if (Asset* a = Resources::Cached("Font", path)) return static_cast<Font*>(a);
    auto text = Resources::ReadText(path, kExtensions);
    if (!text) {
        Resources::LogMissing("font", path);
        return nullptr;
    }
    auto font = FromDescription(*text, path + ".font");
    if (!font) return nullptr;
    return static_cast<Font*>(Resources::Keep("Font", path, std::move(font)));
}

Font* Font::Default() {
    static std::unique_ptr<Font> font = FromFiles(BuiltInFiles(), "built-in font");
    return font.get();
}

std::vector<Font::Face>& Font::Faces(int pixels, FontStyle style) const {
    const int s = std::clamp(static_cast<int>(style), 0, 3);
    auto [it, added] = faces_.try_emplace({pixels, s, static_cast<int>(TextLanguage::hanForm())});
    if (added)
        for (const Link& link : chains_[s])
            it->second.push_back({&link});
    return it->second;
}

TTF_Font* Font::Opened(Face& face, int pixels) {
    if (!face.tried) {
        face.tried = true;
        const std::string& file = face.link->file;
        const long index = FontLibrary::FaceTagged(file, TextLanguage::FaceTag(TextLanguage::hanForm()));
        face.font = FontLibrary::Open(file, pixels, face.link->synthesised, index);
    }
    return face.font;
}

const Font::Face* Font::Providing(char32_t c, int pixels, FontStyle style) const {
    for (Face& face : Faces(pixels, style))
        if (TTF_Font* f = Opened(face, pixels); f && TTF_GlyphIsProvided32(f, c)) return &face;
    return nullptr;
}

TTF_Font* Font::FaceFor(char32_t c, int pixels, FontStyle style) const {
    const Face* face = Providing(c, pixels, style);
    return face ? face->font : nullptr;
}

std::string Font::FileFor(char32_t c, FontStyle style) const {
    const Face* face = Providing(c, kProbeSize, style);
    return face ? face->link->file : std::string();
}

std::string Font::FamilyFor(char32_t c, FontStyle style) const {
    const Face* face = Providing(c, kProbeSize, style);
    const char* family = face ? TTF_FontFaceFamilyName(face->font) : nullptr;
    return family ? family : "";
}

std::vector<float> Font::Widths(std::u32string_view text, int pixels, FontStyle style) const {
    std::vector<float> widths(text.size(), 0.0f);
    // Arabic letters take joined forms that are narrower than the letters alone: such a run is measured as
    // the shaper lays it out, as it is drawn, and its width shared among its letters by their own advances.
    // Other text keeps the advances of its characters.
    const bool shapes = FontLibrary::Shapes();
    TTF_Font* runFace = nullptr;
    size_t runBegin = 0;
    std::string run;
    auto endRun = [&](size_t end) {
        int w = 0, h = 0;
        if (runFace && TTF_SetFontDirection(runFace, TTF_DIRECTION_RTL) == 0 &&
            TTF_SetFontScriptName(runFace, "Arab") == 0 && TTF_SizeUTF8(runFace, run.c_str(), &w, &h) == 0) {
            float alone = 0;
            for (size_t i = runBegin; i < end; ++i)
                alone += widths[i];
            for (size_t i = runBegin; i < end && alone > 0; ++i)
                widths[i] = widths[i] * static_cast<float>(w) / alone;
        }
        runFace = nullptr;
        run.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (text::IsControl(c)) continue;
        TTF_Font* face = FaceFor(c, pixels, style);
        if (!face) continue;
        int advance = 0;
        if (TTF_GlyphMetrics32(face, c, nullptr, nullptr, nullptr, nullptr, &advance) == 0)
            widths[i] = static_cast<float>(advance);
        const bool joins = shapes && std::string_view(text::ScriptOf(c)) == "Arab";
        // Marks between letters belong to the letters' run.
        const bool inRun = runFace == face && (joins || text::IsCombiningMark(c));
        if (!inRun) endRun(i);
        if (!joins && !inRun) continue;
        if (!runFace) runFace = face, runBegin = i;
        text::AppendUtf8(run, c);
    }
    endRun(text.size());
    return widths;
}

float Font::Advance(std::u32string_view text, int pixels, FontStyle style) const {
    float sum = 0;
    for (float w : Widths(text, pixels, style))
        sum += w;
    return sum;
}

float Font::Advance(std::string_view utf8, int pixels, FontStyle style) const {
    return Advance(text::DecodeUtf8(utf8), pixels, style);
}

FontMetrics Font::Metrics(int pixels, FontStyle style) const {
    // The first face that opens, as before the faces were opened on demand.
    for (Face& face : Faces(pixels, style))
        if (TTF_Font* f = Opened(face, pixels))
            return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontHeight(f), TTF_FontLineSkip(f)};
    return {};
}

}  // namespace Engine
