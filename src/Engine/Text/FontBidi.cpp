#include "Engine/Text/FontBidi.h"

#include <fribidi.h>

#include <numeric>

#include "Engine/Core/Log.h"

namespace Engine::text {
namespace {
std::vector<FriBidiCharType> Types(std::u32string_view text, std::vector<FriBidiChar>& chars) {
    chars.assign(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(chars.size()), types.data());
    return types;
}
}  // namespace

BidiParagraph ResolveBidi(std::u32string_view paragraph) {
    BidiParagraph out;
    const auto n = static_cast<FriBidiStrIndex>(paragraph.size());
    if (n == 0) return out;
    std::vector<FriBidiChar> chars;
    std::vector<FriBidiCharType> types = Types(paragraph, chars);
    std::vector<FriBidiBracketType> brackets(paragraph.size());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    std::vector<FriBidiLevel> levels(paragraph.size());
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) {
        Debug::LogWarning("FriBidi could not order a text; it is drawn left to right");
        out.levels.assign(paragraph.size(), 0);
        return out;
    }
    out.rightToLeft = FRIBIDI_IS_RTL(base);
    out.levels.assign(levels.begin(), levels.end());
    return out;
}

BidiLine ReorderLine(std::u32string_view line, std::vector<uint8_t> levels, bool rightToLeft) {
    if (levels.size() != line.size()) {
        BidiParagraph own = ResolveBidi(line);
        levels = std::move(own.levels);
        rightToLeft = own.rightToLeft;
    }
    BidiLine out;
    out.visual.resize(line.size());
    std::iota(out.visual.begin(), out.visual.end(), size_t{0});
    if (line.empty()) return out;
    std::vector<FriBidiChar> chars;
    std::vector<FriBidiCharType> types = Types(line, chars);
    std::vector<FriBidiLevel> fl(levels.begin(), levels.end());
    std::vector<FriBidiStrIndex> map(line.size());
    std::iota(map.begin(), map.end(), FriBidiStrIndex{0});
    // No flags: the order is of characters as they are, marks and mirroring being the shaper's business.
    const FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_reorder_line(0, types.data(), static_cast<FriBidiStrIndex>(line.size()), 0, base, fl.data(),
                             nullptr, map.data()) == 0) {
        Debug::LogWarning("FriBidi could not order a text line; it is drawn in reading order");
        out.levels = std::move(levels);
        return out;
    }
    out.levels.assign(fl.begin(), fl.end());
    for (size_t k = 0; k < map.size(); ++k)
        out.visual[k] = static_cast<size_t>(map[k]);
    return out;
}

}  // namespace Engine::text
