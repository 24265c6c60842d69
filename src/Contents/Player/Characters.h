#pragma once
// The 20 characters by id, and the resource folder of each one's pictures and data
// ("Characters/<Name>/": seated pieces, menu icon, Layout, first Hairdo).
#include <array>
#include <string>

namespace Characters {

inline constexpr std::array<const char*, 20> kNames = {
    "Cat",  "Cow",    "Deer",  "Dog",   "Elephant", "Horse", "Giraffe", "Hare",     "Hippo", "Fox",
    "Lamb", "Monkey", "Mouse", "Panda", "Panther",  "Pig",   "Puppy",   "Squirrel", "Tiger", "Wolf"};

inline std::string Folder(int id) {
    return std::string("Characters/") + kNames[id] + "/";
}

// The seated pieces every character has, drawn to be moved by its animations.
inline constexpr std::array<const char*, 9> kPieces = {
    "Body", "Head", "EarLeft", "EarRight", "Eyes", "EyesClosed", "Mouth", "MouthOpen", "MouthHappy"};

}  // namespace Characters
