#pragma once
// Resource paths of the game's clips, in the order of the sound tables (index = the clip's id).
#include <array>
#include <string>

namespace SaundClips {

inline constexpr std::array<const char*, 15> kUi = {
    "Saund/UI/ButtonClick",  "Saund/UI/Scroll",        "Saund/UI/ShampooClick", "Saund/UI/InstrumentClik",
    "Saund/UI/ScissorClick", "Saund/UI/HairGrowClick", "Saund/UI/SprayClick",   "Saund/UI/Decor_0",
    "Saund/UI/Decor_1",      "Saund/UI/Decor_2",       "Saund/UI/Decor_3",      "Saund/UI/Decor_4",
    "Saund/UI/Photo",        "Saund/UI/ResaultCamera", "Saund/UI/IconMuve"};

// UI clips played by more than one place.
inline constexpr int kUiButtonClick = 0;
inline constexpr int kUiIconMuve = 14;

inline constexpr std::array<const char*, 8> kWorkInstrument = {
    "Saund/WorkInstrument/Buble",     "Saund/WorkInstrument/Shower", "Saund/WorkInstrument/Towel",
    "Saund/WorkInstrument/Hairdryer", "Saund/WorkInstrument/Combo",  "Saund/WorkInstrument/Scissors",
    "Saund/WorkInstrument/Spray",     "Saund/WorkInstrument/Curl"};

inline constexpr int kPlayerCount = 11;
// The character's voice k (0-4 curious or surprised, 5-10 happy).
inline std::string Player(int k) {
    return "Saund/Player/Emotion_" + std::to_string(k);
}

inline constexpr const char* kBg = "Saund/BG";

}  // namespace SaundClips
