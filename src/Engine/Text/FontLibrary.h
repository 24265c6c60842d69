#pragma once
// SDL_ttf's font handles, opened once per (file, face, pixel size, synthesised style) and kept for the run:
// opening a face is far dearer than drawing with it. Closed, with SDL_ttf itself, at exit. A file may be a
// collection of faces (.ttc); its face for a language is found by the tag its family name ends with.
// Probing a file and reading the names of a collection's faces keep no handle open: a handle of a CJK
// collection holds over 2 MB, so it is opened only for the sizes that draw its glyphs.
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class FontLibrary {
public:
    // The handle of `file` at `pixels` (em size) with SDL_ttf's style bits (TTF_STYLE_BOLD / _ITALIC, which
    // SDL_ttf synthesises), of face `face` of a collection; null when the file does not open as a font.
    static TTF_Font* Open(const std::string& file, int pixels, int ttfStyle, long face = 0);
    // The first face of `file` whose family name ends with " TAG" ("Noto Sans CJK SC" for "SC"); 0 for an
    // empty tag, a file of one face or a collection without such a face. Looked up once per file and tag.
    static long FaceTagged(const std::string& file, std::string_view tag);
    // Whether `file` opens as a font; otherwise `why` says what is wrong with it.
    static bool Probe(const std::string& file, std::string& why);
    // How many handles of `file` are open (any face, size and style).
    static int OpenHandles(const std::string& file);
    // True when SDL_ttf was built with HarfBuzz, which shapes Arabic and Thai and lays out right to left.
    static bool Shapes();
};

}  // namespace Engine
