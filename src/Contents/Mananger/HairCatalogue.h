#pragma once
// The 72 hair sprites: style (0 straight, 1 tight curls, 2 waves) x colour (0-7) x strand shape (0-2).
#include <string>

namespace HairCatalogue {

inline constexpr int kStyles = 3;
inline constexpr int kColours = 8;
inline constexpr int kShapes = 3;

// "Hair/Direct/D_c_h", "Hair/SuperWave/S_c_h" or "Hair/Wave/W_c_h".
inline std::string Path(int style, int colour, int shape) {
    static const char* const kFolders[kStyles] = {"Hair/Direct/D_", "Hair/SuperWave/S_", "Hair/Wave/W_"};
    return kFolders[style] + std::to_string(colour) + "_" + std::to_string(shape);
}

}  // namespace HairCatalogue
