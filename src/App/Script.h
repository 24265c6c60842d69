#pragma once
// The automation script: one command a line, X and Y as fractions of the screen (origin bottom left).
//   wait N | tap X Y | down X Y | move X Y | up | drag X1 Y1 X2 Y2 FRAMES | hold X Y FRAMES | dump FILE |
//   screenshot FILE | quit
// Blank lines and lines starting with '#' are skipped.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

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

// The same play one frame at a time, for a loop that is not ours (the browser's animation frames call
// StepFrame once each). Play is this cursor stepped to the end, so both play a script alike.
class ScriptCursor {
public:
    ScriptCursor(Script script, ScriptPlayer::Host host);
    // Carries out the commands up to the next frame (pointer changes, dumps, screenshots) and runs that
    // frame. Answers false when the script asked to quit, the program quit, or the host lacks a function;
    // true otherwise, also once the script is done (no frame is run then).
    bool StepFrame();
    bool done() const { return ended_ || (next_ >= script_.commands.size() && frames_.empty()); }

private:
    // One frame of a command, and the pointer fed before it (if it changes).
    struct Frame {
        bool feed = false;
        bool down = false;
        Engine::Vector2 at;
    };
    // Queues the frames of the next command or carries it out at once; false when it asks to quit.
    bool Begin(const ScriptCommand& c);

    Script script_;
    ScriptPlayer::Host host_;
    size_t next_ = 0;
    bool ended_ = false;
    std::deque<Frame> frames_;
    Engine::Vector2 pointer_;  // as the queued frames leave it
    bool pressed_ = false;
};

}  // namespace App
