#pragma once
// What a game button does. Stored by number in the scene: never renumber.
enum class E_UIEnum : int { Quit = 0, Setting = 1, Home = 2, Photo = 3 };
