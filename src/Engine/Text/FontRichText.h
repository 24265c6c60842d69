#pragma once
// Rich text as Unity writes it: <b>, <i>, <size=N>, <color=#RRGGBB[AA]> or <color=name>, each closed by
// its </tag>, and <br> for a line break. What N means is the drawing component's business. Tags that are
// unknown, malformed or never closed (and closings that close nothing) stay in the text as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine::text {

struct RichSpan {
    std::u32string text;  // line breaks are '\n'
    bool bold = false;
    bool italic = false;
    int size = 0;                // of the innermost <size=N>; 0 outside every size tag
    std::optional<Color> color;  // of the innermost <color>
    bool operator==(const RichSpan&) const = default;
};

// Spans in reading order; neighbours always differ in style. Empty for empty text.
std::vector<RichSpan> ParseRichText(std::string_view utf8);
// The whole text as one unstyled span.
std::vector<RichSpan> PlainSpans(std::string_view utf8);
// The spans of each line, split at '\n' (which is dropped); an empty line has no spans.
std::vector<std::vector<RichSpan>> SplitLines(const std::vector<RichSpan>& spans);
// One of Unity's colour names ("red", "lightblue", ...) or "#RRGGBB" / "#RRGGBBAA".
std::optional<Color> ParseColor(std::string_view text);

}  // namespace Engine::text
