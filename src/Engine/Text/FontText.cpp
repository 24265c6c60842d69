/*
 * Converts between UTF-8 and code points and classifies code points by looking them up in small
 * range tables. The classes overlap, so the order of the tests decides: direction checks marks and
 * punctuation before right-to-left blocks, and script checks kana and Hangul before the wide CJK
 * table. Nothing here keeps state, and each answer depends on the one character passed in.
 */
#include "Engine/Text/FontText.h"

#include <algorithm>

namespace Engine::text {
namespace {
// Both ends are inclusive; a single character is written with first equal to last.
struct Range {
    char32_t first, last;
};
template <size_t N>
bool InRanges(char32_t c, const Range (&ranges)[N]) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// The gaps at U+0660 to U+0669 and U+06F0 to U+06F9 are the Arabic digits, left out so that
// DirectionOf falls through to left-to-right for them.
constexpr Range kRightToLeft[] = {
    {0x0590, 0x05FF}, {0x0600, 0x065F}, {0x066A, 0x06EF},   {0x06FA, 0x08FF},
    {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFF}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF},
};
// Besides accents and vowel signs this holds the zero-width joiners U+200C and U+200D and the
// variation selectors, which must also stay with the character before them.
constexpr Range kCombining[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},   {0x06D6, 0x06DC},
    {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200C, 0x200D},   {0x20D0, 0x20FF},
    {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};
// Covers CJK punctuation, kana, Hangul and fullwidth forms as well as ideographs. It includes the
// ideographic space U+3000, which IsIdeographic takes out again.
constexpr Range kIdeographic[] = {
    {0x1100, 0x11FF}, {0x2E80, 0x2FFF}, {0x3000, 0x303F}, {0x3040, 0x30FF}, {0x3100, 0x312F},
    {0x3130, 0x318F}, {0x31A0, 0x31FF}, {0x3200, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA960, 0xA97F},
    {0xAC00, 0xD7FF}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF},
};
// Punctuation, symbols and spaces of the Latin-1, general punctuation and CJK symbol blocks.
constexpr Range kNeutral[] = {
    {0x0000, 0x002F}, {0x003A, 0x0040}, {0x005B, 0x0060}, {0x007B, 0x00BF}, {0x00D7, 0x00D7},
    {0x00F7, 0x00F7}, {0x2000, 0x206F}, {0x20A0, 0x20CF}, {0x2100, 0x2BFF}, {0x3000, 0x3003},
    {0x3008, 0x3020}, {0xFE50, 0xFE6F}, {0xFF01, 0xFF0F}, {0xFF1A, 0xFF20},
};
constexpr std::u32string_view kNoLineStart =
    U"!%),.:;?]}"
    U"¢°’”‰′″℃、。〉》」』】〕〗〙〛ゝゞァィゥェォッャュョヮヵヶぁぃぅぇぉっゃゅょゎゕゖㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹ"
    U"ㇺㇻㇼㇽㇾㇿ々〻ー・゠"
    U"！），．：；？］｝｡｣､･ｧｨｩｪｫｬｭｮｯｰ";
constexpr std::u32string_view kNoLineEnd = U"$([{£¥‘“〈《「『【〔〖〘〚＄（［｛｢￡￥";
}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a stray
        // continuation byte or a value that cannot lead.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the string is rejected here, before the loop below
        // would read past it.
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the payload of the lead byte, 5, 4 or 3 bits for 1, 2 or 3 extra bytes.
        // For C3 A9 that is 3, then 3 << 6 | 0x29 = U+00E9.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra && ok; ++k) {
            auto cont = static_cast<unsigned char>(s[i + k]);
            ok = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so decoding picks up again at the next byte: E2 82 41
            // gives two U+FFFD and then 'A', without losing the letter.
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Surrogates and values past U+10FFFF have no UTF-8 form, so U+FFFD is written instead and the
    // output stays valid.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'\uFFFD';
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

Direction DirectionOf(char32_t c) {
    // This test has to come first: Hebrew and Arabic vowel marks lie inside the right-to-left
    // blocks and would otherwise count as strong characters.
    if (InRanges(c, kCombining) || InRanges(c, kNeutral)) return Direction::Neutral;
    // Arabic-Indic digits run left to right inside Arabic text.
    if (InRanges(c, kRightToLeft)) return Direction::RightToLeft;
    return Direction::LeftToRight;
}

// The first match wins, so the kana and Hangul tests must stay ahead of kIdeographic, which
// contains those blocks too. Whatever matches nothing, ASCII digits included, is reported as
// "Latn".
const char* ScriptOf(char32_t c) {
    if (c >= 0x0370 && c <= 0x03FF) return "Grek";
    if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
    if (c >= 0x0590 && c <= 0x05FF) return "Hebr";
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return "Arab";
    if (c >= 0x0E00 && c <= 0x0E7F) return "Thai";
    if (c >= 0x3040 && c <= 0x309F) return "Hira";
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return "Kana";
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF))
        return "Hang";
    if (InRanges(c, kIdeographic)) return "Hani";
    return "Latn";
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}
// The no-break space U+00A0 is not listed, so it gives no break opportunity; '\n' is not listed
// either and is handled by the line breaker itself.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}
bool IsCombiningMark(char32_t c) {
    return InRanges(c, kCombining);
}
bool IsIdeographic(char32_t c) {
    return InRanges(c, kIdeographic) && !IsSpace(c);
}
bool ForbiddenAtLineStart(char32_t c) {
    return kNoLineStart.find(c) != std::u32string_view::npos;
}
bool ForbiddenAtLineEnd(char32_t c) {
    return kNoLineEnd.find(c) != std::u32string_view::npos;
}

}  // namespace Engine::text
