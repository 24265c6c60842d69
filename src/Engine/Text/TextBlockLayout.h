#pragma once
// Line breaking of the wrapping text block, on characters and their widths alone, so that it does not
// depend on fonts. Lines break at spaces and on either side of CJK characters (not before closing
// punctuation or small kana, not after opening brackets); '\n' always breaks. A piece with no break
// opportunity that is wider than the line breaks between characters, never before a combining mark.
#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine::text {

// Characters [begin, end) of one line; the spaces at a wrap belong to no line.
struct WrappedLine {
    size_t begin = 0, end = 0;
    bool operator==(const WrappedLine&) const = default;
};

// `widths` holds one width per character. maxWidth <= 0 breaks at '\n' only. Always at least one line.
std::vector<WrappedLine> WrapLines(std::u32string_view chars, const std::vector<float>& widths,
                                   float maxWidth);

}  // namespace Engine::text
