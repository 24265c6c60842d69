#pragma once
// The 72 hair sprites: style (0 straight, 1 tight curls, 2 waves) x colour (0-7) x strand shape (0-2). The
// catalogue's paths (Path), the index rule (Index) and the name-to-ids rule (Ids) live here; C_Sprite holds
// the loaded catalogue.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace HairCatalogue {

inline constexpr int kStyles = 3;
inline constexpr int kColours = 8;
inline constexpr int kShapes = 3;

// "Hair/Direct/D_c_h", "Hair/SuperWave/S_c_h" or "Hair/Wave/W_c_h".
inline std::string Path(int style, int colour, int shape) {
    static const char* const kFolders[kStyles] = {"Hair/Direct/D_", "Hair/SuperWave/S_", "Hair/Wave/W_"};
    return kFolders[style] + std::to_string(colour) + "_" + std::to_string(shape);
}

inline constexpr int kPerShape = kStyles * kColours;  // catalogue index = kColours x style + colour

inline constexpr int Index(int style, int colour) {
    return kColours * style + colour;
}

// The ids {style, colour, shape} of a catalogue sprite name ("S_3_2": style 1, colour 3, shape 2), or
// nothing for any other name. The match is exact and case-sensitive.
inline std::optional<std::array<int, 3>> Ids(std::string_view name) {
    if (name.size() != 5 || name[1] != '_' || name[3] != '_') return std::nullopt;
    static constexpr std::string_view kLetters = "DSW";
    const size_t style = kLetters.find(name[0]);
    const int colour = name[2] - '0';
    const int shape = name[4] - '0';
    if (style == std::string_view::npos || colour < 0 || colour >= kColours || shape < 0 || shape >= kShapes)
        return std::nullopt;
    return std::array<int, 3>{static_cast<int>(style), colour, shape};
}

}  // namespace HairCatalogue
