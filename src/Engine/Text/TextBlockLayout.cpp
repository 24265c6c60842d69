/*
 * Breaks a string into lines greedily: each pass of WrapLines scans from the line's start,
 * remembers the latest break opportunity and returns to it when a character no longer fits.
 * Results are index ranges into the caller's characters, so nothing is copied.
 */
#include "Engine/Text/TextBlockLayout.h"

#include "Engine/Text/FontText.h"

namespace Engine::text {
namespace {
constexpr size_t kNone = static_cast<size_t>(-1);

bool BreakBetween(char32_t before, char32_t after) {
    return (IsIdeographic(before) || IsIdeographic(after)) && !IsCombiningMark(after) &&
           !ForbiddenAtLineStart(after) && !ForbiddenAtLineEnd(before);
}
}  // namespace

std::vector<WrappedLine> WrapLines(std::u32string_view chars, const std::vector<float>& widths,
                                   float maxWidth) {
    std::vector<WrappedLine> lines;
    const size_t n = chars.size();
    size_t start = 0;
    bool wrapped = false;
    while (true) {
        if (wrapped)
            while (start < n && IsSpace(chars[start]))
                ++start;
        float width = 0;
        bool content = false;  // a character other than a space is on the line
        size_t breakEnd = kNone, breakNext = kNone, end = 0, next = 0;
        wrapped = false;
        for (size_t i = start;; ++i) {
            if (i == n || chars[i] == U'\n') {
                end = i;
                next = i + 1;
                break;
            }
            // With widths of 1 and maxWidth 4, "ab cd" overflows at 'd', goes back to the space
            // and gives [0, 2) and [3, 5).
            char32_t c = chars[i];
            float w = i < widths.size() ? widths[i] : 0.0f;
            if (IsSpace(c)) {
                if (content) breakEnd = i, breakNext = i + 1;
                width += w;  // spaces never push a line over
                continue;
            }
            if (content && BreakBetween(chars[i - 1], c)) breakEnd = i, breakNext = i;
            // The content test lets a first character wider than the line stay, so every line
            // makes progress.
            if (content && maxWidth > 0 && width + w > maxWidth) {
                if (breakEnd != kNone) {
                    end = breakEnd;
                } else {
                    end = i;
                    // Backs up so that marks move along with their base character, but leaves at
                    // least one character on the line.
                    while (end > start + 1 && IsCombiningMark(chars[end]))
                        --end;
                }
                next = breakEnd != kNone ? breakNext : end;
                wrapped = true;
                break;
            }
            width += w;
            content = true;
        }
        size_t trimmed = end;
        while (trimmed > start && IsSpace(chars[trimmed - 1]))
            --trimmed;
        lines.push_back({start, trimmed});
        // next exceeds n only when the scan reached the end of the text; a final '\n' gives next
        // == n and so one more, empty line.
        if (next > n) break;
        start = next;
    }
    return lines;
}

}  // namespace Engine::text
