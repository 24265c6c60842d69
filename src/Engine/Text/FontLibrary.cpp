#include "Engine/Text/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>

#include "Engine/Core/Log.h"

namespace Engine {
namespace {
constexpr int kProbePixels = 16;
constexpr int kMaxPixels = 1024;

struct Library {
    bool ready = false;
    bool shapes = false;
    std::map<std::tuple<std::string, long, int, int>, TTF_Font*> handles;
    std::map<std::pair<std::string, std::string>, long> tagged;  // (file, tag) -> face
    std::map<std::string, std::string> broken;                   // file -> why it does not open

    Library() {
        ready = TTF_Init() == 0;
        if (!ready) {
            Debug::LogError(Str("cannot start SDL_ttf: ", TTF_GetError(), "; no text is drawn"));
            return;
        }
        int major = 0, minor = 0, patch = 0;
        TTF_GetHarfBuzzVersion(&major, &minor, &patch);
        shapes = major > 0 || minor > 0;
        if (!shapes)
            Debug::LogWarning("SDL_ttf has no HarfBuzz: Arabic and Thai are drawn unshaped, left to right");
    }
    // Fonts have to be closed before TTF_Quit shuts the library down.
    ~Library() {
        for (auto& [key, font] : handles)
            if (font) TTF_CloseFont(font);
        if (ready) TTF_Quit();
    }
};

Library& Get() {
    static Library library;
    return library;
}
}  // namespace

TTF_Font* FontLibrary::Open(const std::string& file, int pixels, int ttfStyle, long face) {
    Library& lib = Get();
    if (!lib.ready || lib.broken.count(file)) return nullptr;
    pixels = std::clamp(pixels, 1, kMaxPixels);
    auto key = std::make_tuple(file, face, pixels, ttfStyle);
    if (auto it = lib.handles.find(key); it != lib.handles.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixels, face);
    if (!font) {
        if (face == 0) lib.broken[file] = TTF_GetError();
        return nullptr;
    }
    TTF_SetFontStyle(font, ttfStyle);
    lib.handles[key] = font;
    return font;
}

long FontLibrary::FaceTagged(const std::string& file, std::string_view tag) {
    if (tag.empty()) return 0;
    Library& lib = Get();
    auto [it, added] = lib.tagged.try_emplace({file, std::string(tag)}, 0);
    if (!added || !lib.ready || lib.broken.count(file)) return it->second;
    // The faces are opened only to read their names: a face of a CJK collection holds over 2 MB.
    const std::string suffix = " " + std::string(tag);
    long faces = 1;
    for (long face = 0; face < faces; ++face) {
        TTF_Font* f = TTF_OpenFontIndex(file.c_str(), kProbePixels, face);
        if (!f) continue;
        if (face == 0) faces = TTF_FontFaces(f);
        const char* family = TTF_FontFaceFamilyName(f);
        const bool tagged = family && std::string_view(family).ends_with(suffix);
        TTF_CloseFont(f);
        if (tagged) {
            it->second = face;
            break;
        }
    }
    return it->second;
}

bool FontLibrary::Probe(const std::string& file, std::string& why) {
    Library& lib = Get();
    if (!lib.ready) {
        why = "SDL_ttf did not start";
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = "no such file";
        return false;
    }
    // Not kept: a fallback file is opened again only when a text needs one of its glyphs.
    if (TTF_Font* f = TTF_OpenFontIndex(file.c_str(), kProbePixels, 0)) {
        TTF_CloseFont(f);
        return true;
    }
    why = TTF_GetError();
    if (why.empty()) why = "not a font file";
    lib.broken[file] = why;
    return false;
}

int FontLibrary::OpenHandles(const std::string& file) {
    int n = 0;
    for (const auto& [key, font] : Get().handles)
        n += font && std::get<0>(key) == file;
    return n;
}

bool FontLibrary::Shapes() {
    return Get().shapes;
}

}  // namespace Engine
