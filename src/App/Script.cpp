#include "App/Script.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "Engine/Core/CharConv.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"

namespace App {
using Kind = ScriptCommand::Kind;

namespace {
struct Signature {
    Kind kind;
    int numbers;     // how many numbers follow
    // The argument at this index is checked as a whole number, the others as screen fractions:
    // drag has 4, so its first four numbers are coordinates and the fifth is the frame count.
    int frameIndex;  // which of them is a frame count (-1: none)
    bool file;
};
const std::map<std::string, Signature>& Table() {
    static const std::map<std::string, Signature> table = {
        {"wait", {Kind::Wait, 1, 0, false}},
        {"tap", {Kind::Tap, 2, -1, false}},
        {"down", {Kind::Down, 2, -1, false}},
        {"move", {Kind::Move, 2, -1, false}},
        {"up", {Kind::Up, 0, -1, false}},
        {"drag", {Kind::Drag, 5, 4, false}},
        {"hold", {Kind::Hold, 3, 2, false}},
        {"dump", {Kind::Dump, 0, -1, true}},
        {"screenshot", {Kind::Screenshot, 0, -1, true}},
        {"quit", {Kind::Quit, 0, -1, false}},
    };
    return table;
}

// The whole text must be used up, so "0.5x" fails; from_chars also reads "inf" and "nan", which
// isfinite turns away.
bool ParseFloat(const std::string& s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}
}  // namespace

Script ParseScript(const std::string& text, const std::string& fileName) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The file is opened in binary mode, so a CR LF line ending leaves its CR here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string word;
        // '#' starts a comment only at the first word. In "tap 0.5 0.5 # x" the last two words
        // count as arguments, and the line fails with 4 instead of 2.
        if (!(words >> word) || word[0] == '#') continue;
        auto fail = [&](const std::string& message) {
            // Commands already read are dropped, so a script with an error has nothing left to
            // play.
            script.commands.clear();
            script.error = fileName + ":" + std::to_string(number) + ": " + message;
            return script;
        };
        auto it = Table().find(word);
        if (it == Table().end()) return fail("unknown command '" + word + "'");
        const Signature& sig = it->second;
        ScriptCommand cmd{sig.kind, {}, {}, number};
        std::vector<std::string> args;
        for (std::string a; words >> a;)
            args.push_back(a);
        // A file name is a single word; one with a space counts as two arguments and is refused.
        size_t expected = sig.numbers + (sig.file ? 1 : 0);
        if (args.size() != expected)
            return fail("'" + word + "' takes " + std::to_string(expected) + " argument(s), got " +
                        std::to_string(args.size()));
        for (int i = 0; i < sig.numbers; ++i) {
            float v = 0;
            if (!ParseFloat(args[i], v)) return fail("'" + args[i] + "' is not a number");
            if (i == sig.frameIndex) {
                // 2.5 fails the floor test. Up to the limit of 1e7 a float still holds whole
                // numbers exactly, and the cast to long in Play stays in range.
                if (v < 0 || v != std::floor(v) || v > 1e7f)
                    return fail("frame count must be a whole number >= 0");
            } else if (v < 0 || v > 1) {
                return fail("screen coordinates are fractions from 0 to 1, got " + args[i]);
            }
            cmd.numbers.push_back(v);
        }
        if (sig.file) cmd.file = args.back();
        script.commands.push_back(std::move(cmd));
    }
    return script;
}

Script LoadScript(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        Script s;
        s.error = fileName + ": cannot read the script";
        return s;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), fileName);
}

bool ScriptPlayer::Play(const Script& script, const Host& host) {
    if (!host.stepFrame || !host.dump) {
        Engine::Debug::LogError("ScriptPlayer: the host lacks stepFrame or dump; the script is not played");
        return false;
    }
    ScriptCursor cursor(script, host);
    while (!cursor.done())
        if (!cursor.StepFrame()) return false;
    return true;
}

ScriptCursor::ScriptCursor(Script script, ScriptPlayer::Host host)
    : script_(std::move(script)), host_(std::move(host)) {}

bool ScriptCursor::StepFrame() {
    if (ended_) return false;
    if (!host_.stepFrame || !host_.dump) {
        Engine::Debug::LogError("ScriptPlayer: the host lacks stepFrame or dump; the script is not played");
        ended_ = true;
        return false;
    }
    while (frames_.empty() && next_ < script_.commands.size()) {
        if (!Begin(script_.commands[next_++])) {
            ended_ = true;
            return false;
        }
    }
    if (frames_.empty()) return true;  // done
    Frame f = frames_.front();
    frames_.pop_front();
    if (f.feed) Engine::Input::FeedPointer(f.down, f.at);
    if (!host_.stepFrame()) {
        ended_ = true;
        return false;
    }
    return true;
}

bool ScriptCursor::Begin(const ScriptCommand& c) {
    using Engine::Vector2;
    const auto& n = c.numbers;
    auto at = [&](float fx, float fy) { return Vector2{fx * host_.width, fy * host_.height}; };
    auto frames = [&](long count) {
        for (long i = 0; i < count; ++i)
            frames_.push_back(Frame{});
    };
    auto fed = [&](bool down, Vector2 p) {
        pressed_ = down;
        pointer_ = p;
        frames_.push_back(Frame{true, down, p});
    };
    switch (c.kind) {
        case Kind::Wait:
            frames(static_cast<long>(n[0]));
            break;
        case Kind::Tap:
            fed(true, at(n[0], n[1]));
            fed(false, pointer_);
            break;
        case Kind::Down:
            fed(true, at(n[0], n[1]));
            break;
        case Kind::Move:
            fed(pressed_, at(n[0], n[1]));
            break;
        case Kind::Up:
            fed(false, pointer_);
            break;
        case Kind::Drag: {
            long steps = std::max(1L, static_cast<long>(n[4]));
            Vector2 a = at(n[0], n[1]), b = at(n[2], n[3]);
            fed(true, a);
            for (long i = 1; i <= steps; ++i)
                fed(true, a + (b - a) * (static_cast<float>(i) / steps));
            fed(false, b);
            break;
        }
        case Kind::Hold:
            fed(true, at(n[0], n[1]));
            frames(std::max(1L, static_cast<long>(n[2])) - 1);
            fed(false, pointer_);
            break;
        case Kind::Dump:
            host_.dump(c.file);
            break;
        case Kind::Screenshot:
            if (host_.screenshot)
                host_.screenshot(c.file);
            else
                Engine::Debug::LogError(
                    Engine::Str("script line ", c.line, ": no screenshots in this run; skipped"));
            break;
        case Kind::Quit:
            return false;
    }
    return true;
}

}  // namespace App
