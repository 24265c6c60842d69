#pragma once
// Unicode helpers of the text code: UTF-8 in and out, and the few character classes that shaping,
// run direction and line breaking need. Tables cover the scripts our fonts carry, not all of Unicode.
#include <string>
#include <string_view>

namespace Engine::text {

// Invalid bytes become U+FFFD, one per bad byte, so a broken string still shows where it broke.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(std::u32string_view text);

// Writing direction of a character: letters of right-to-left scripts, left-to-right letters and digits,
// or neutral (spaces, punctuation, marks), which follow the run they sit in.
enum class Direction { Neutral = 0, LeftToRight = 1, RightToLeft = 2 };
Direction DirectionOf(char32_t c);

// ISO 15924 tag of the script a strong character belongs to ("Latn", "Arab", "Thai", "Hani", ...).
const char* ScriptOf(char32_t c);

bool IsControl(char32_t c);
bool IsSpace(char32_t c);               // a break opportunity that disappears at a wrap
bool IsCombiningMark(char32_t c);       // never separated from the character before it
bool IsIdeographic(char32_t c);         // CJK characters: a line may break on either side of them
bool ForbiddenAtLineStart(char32_t c);  // closing punctuation and small kana
bool ForbiddenAtLineEnd(char32_t c);    // opening brackets

}  // namespace Engine::text
