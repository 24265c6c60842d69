#pragma once
// The Unicode bidirectional algorithm for the text code, by GNU FriBidi. Levels are resolved per paragraph,
// before line breaking; each line is then put in visual order on its own, its trailing spaces taking the
// paragraph's level, as the algorithm asks. Shaping stays with SDL_ttf: this gives levels and order only.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine::text {

struct BidiParagraph {
    std::vector<uint8_t> levels;  // one per character: even left to right, odd right to left
    bool rightToLeft = false;     // that of its first strong character; left to right when it has none
};
// Text without a line break. Should FriBidi fail, every character gets the base level (a warning).
BidiParagraph ResolveBidi(std::u32string_view paragraph);

struct BidiLine {
    std::vector<uint8_t> levels;  // the paragraph's, with the line's trailing spaces at the base level
    std::vector<size_t> visual;   // visual[k]: the logical index of the k-th character from the left
};
// `line` is a piece of a paragraph and `levels` its characters' levels from ResolveBidi. Levels of another
// count than the line's characters are a caller's fault: the line is then resolved as its own paragraph.
BidiLine ReorderLine(std::u32string_view line, std::vector<uint8_t> levels, bool rightToLeft);

}  // namespace Engine::text
