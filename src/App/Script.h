#pragma once
// The automation script: one command a line, X and Y as fractions of the screen (origin bottom left).
//   wait N | tap X Y | down X Y | move X Y | up | drag X1 Y1 X2 Y2 FRAMES | hold X Y FRAMES | dump FILE |
//   screenshot FILE | quit
// Blank lines and lines starting with '#' are skipped.
#include <functional>
#include <string>
#include <vector>

namespace App {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Drag, Hold, Dump, Screenshot, Quit } kind;
    std::vector<float> numbers;
    std::string file;
    int line = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;
    std::string error;  // "FILE:LINE: message" when the script could not be read
};

Script ParseScript(const std::string& text, const std::string& fileName);
Script LoadScript(const std::string& fileName);

// Plays a script through the same input path as the window's pointer.
class ScriptPlayer {
public:
    struct Host {
        std::function<bool()> stepFrame;  // runs one frame; false once the program is quitting
        std::function<bool(const std::string&)> dump;
        int width = 0, height = 0;
        std::function<bool(const std::string&)> screenshot;  // a PNG of the last frame
    };
    // Answers false when the script asked to quit, the program quit during it, or the host lacks a function.
    static bool Play(const Script& script, const Host& host);
};

}  // namespace App
