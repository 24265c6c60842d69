// The automation script: what each line reads as, and what the pointer does frame by frame when it plays.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "App/Script.h"
#include "Engine/Input/Input.h"

using App::ParseScript;
using App::Script;
using App::ScriptCommand;
using App::ScriptPlayer;
using Kind = ScriptCommand::Kind;

namespace {
// The switch has no default, so a compiler that checks enum switches can point at a Kind added
// later without a name here.
const char* KindName(Kind k) {
    switch (k) {
        case Kind::Wait:
            return "wait";
        case Kind::Tap:
            return "tap";
        case Kind::Down:
            return "down";
        case Kind::Move:
            return "move";
        case Kind::Up:
            return "up";
        case Kind::Drag:
            return "drag";
        case Kind::Hold:
            return "hold";
        case Kind::Dump:
            return "dump";
        case Kind::Screenshot:
            return "screenshot";
        case Kind::Quit:
            return "quit";
    }
    // Reached for a value that no case lists. Such a command then shows up in the failing
    // comparison as "?" instead of leaving the function without a return value.
    return "?";
}

// "LINE:kind n n ... [file]" per command.
std::vector<std::string> Describe(const Script& s) {
    // Turning commands into strings lets one vector comparison check the kind, line number,
    // arguments and file together, and gives a readable diff when a test fails.
    std::vector<std::string> out;
    for (const ScriptCommand& c : s.commands) {
        std::ostringstream line;
        line << c.line << ":" << KindName(c.kind);
        // Default stream formatting drops trailing zeros and keeps six significant digits, so
        // 10.0f prints as "10" and 0.1f as "0.1". The expected strings rely on this.
        for (float n : c.numbers)
            line << " " << n;
        if (!c.file.empty()) line << " [" << c.file << "]";
        out.push_back(line.str());
    }
    return out;
}
}  // namespace

// Each text is parsed on its own and its full command list compared, so an extra, lost or
// misnumbered command fails as surely as a wrong argument.
TEST(ScriptTest, ReadsEveryCommand) {
    struct Case {
        std::string text;
        std::vector<std::string> commands;
    };
    // Expected strings show the value read, not the spelling: "tap\t0.5   .5" gives "1:tap 0.5
    // 0.5", because tabs and runs of spaces both separate arguments and ".5" is a valid number.
    const Case cases[] = {
        {"wait 10", {"1:wait 10"}},
        {"wait 0", {"1:wait 0"}},
        {"tap 0.5 0.25", {"1:tap 0.5 0.25"}},
        {"down 0 1", {"1:down 0 1"}},
        {"move 1 0", {"1:move 1 0"}},
        {"up", {"1:up"}},
        {"drag 0.1 0.2 0.3 0.4 30", {"1:drag 0.1 0.2 0.3 0.4 30"}},
        {"hold 0.5 0.5 12", {"1:hold 0.5 0.5 12"}},
        {"dump out/state.json", {"1:dump [out/state.json]"}},
        {"quit", {"1:quit"}},
        {"tap\t0.5   .5", {"1:tap 0.5 0.5"}},
        {"", {}},
        // Comments and blank lines are skipped but still counted.
        {"# start\n\n   \n\twait 1\n  # indented comment\nquit\n", {"4:wait 1", "6:quit"}},
        // Windows line ends: nothing of the '\r' reaches a number or a file name.
        {"wait 1\r\ntap 0 0\r\n\r\ndump a.json\r\nup\r\n",
         {"1:wait 1", "2:tap 0 0", "4:dump [a.json]", "5:up"}},
        {"wait 2\n\ntap 1 1", {"1:wait 2", "3:tap 1 1"}},
    };
    for (const Case& c : cases) {
        // The text is passed in directly; "s.txt" serves as the name that error messages start
        // with, so no such file has to exist.
        Script s = ParseScript(c.text, "s.txt");
        EXPECT_EQ(s.error, "") << c.text;
        EXPECT_EQ(Describe(s), c.commands) << c.text;
    }
}

// Messages are compared in full, so their wording, the file name and the 1-based line number are
// all part of what callers can rely on.
TEST(ScriptTest, BadLinesNameFileAndLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Names are case sensitive, so "Wait" is unknown. A '#' starts a comment only at the beginning
    // of a line: after "tap 0.5 0.5" the words "#", "trailing" and "words" count as arguments,
    // giving five. "nan" and "inf" are refused as numbers although the standard C conversions
    // accept them.
    const Case cases[] = {
        {"jump 1", "s.txt:1: unknown command 'jump'"},
        {"Wait 1", "s.txt:1: unknown command 'Wait'"},
        {"wait 1\n\n# c\nwalk", "s.txt:4: unknown command 'walk'"},
        // Argument counts.
        {"wait", "s.txt:1: 'wait' takes 1 argument(s), got 0"},
        {"wait 1 2", "s.txt:1: 'wait' takes 1 argument(s), got 2"},
        {"tap 0.5", "s.txt:1: 'tap' takes 2 argument(s), got 1"},
        {"up now", "s.txt:1: 'up' takes 0 argument(s), got 1"},
        {"drag 0 0 1 1", "s.txt:1: 'drag' takes 5 argument(s), got 4"},
        {"hold 0.5 0.5", "s.txt:1: 'hold' takes 3 argument(s), got 2"},
        {"dump", "s.txt:1: 'dump' takes 1 argument(s), got 0"},
        {"dump a b", "s.txt:1: 'dump' takes 1 argument(s), got 2"},
        {"quit now", "s.txt:1: 'quit' takes 0 argument(s), got 1"},
        {"tap 0.5 0.5 # trailing words", "s.txt:1: 'tap' takes 2 argument(s), got 5"},
        // Coordinates are fractions of the screen.
        {"tap 1.5 0.5", "s.txt:1: screen coordinates are fractions from 0 to 1, got 1.5"},
        {"tap 0.5 -0.1", "s.txt:1: screen coordinates are fractions from 0 to 1, got -0.1"},
        {"drag 0 0 1 1.01 10", "s.txt:1: screen coordinates are fractions from 0 to 1, got 1.01"},
        {"hold 2 0 5", "s.txt:1: screen coordinates are fractions from 0 to 1, got 2"},
        // Frame counts are whole and not negative.
        {"wait 2.5", "s.txt:1: frame count must be a whole number >= 0"},
        {"wait -1", "s.txt:1: frame count must be a whole number >= 0"},
        {"hold 0.5 0.5 -3", "s.txt:1: frame count must be a whole number >= 0"},
        {"drag 0 0 1 1 0.5", "s.txt:1: frame count must be a whole number >= 0"},
        // Not numbers at all.
        {"wait abc", "s.txt:1: 'abc' is not a number"},
        {"wait 10frames", "s.txt:1: '10frames' is not a number"},
        {"tap nan 0.5", "s.txt:1: 'nan' is not a number"},
        {"wait inf", "s.txt:1: 'inf' is not a number"},
        {"wait 1\r\ntap 0.5 x\r\n", "s.txt:2: 'x' is not a number"},
    };
    for (const Case& c : cases) {
        Script s = ParseScript(c.text, "s.txt");
        EXPECT_EQ(s.error, c.error) << c.text;
        // One bad line discards the whole script. In "wait 1\n\n# c\nwalk" the first line is good,
        // yet no command may remain, so half a script can never be played by mistake.
        EXPECT_TRUE(s.commands.empty()) << "a script with an error plays nothing: " << c.text;
    }
}

TEST(ScriptTest, LoadScriptReadsAFileOrSaysItCannot) {
    namespace fs = std::filesystem;
    // The process id in the directory name keeps test processes running at the same time from
    // sharing or deleting each other's files.
    fs::path dir = fs::temp_directory_path() / ("salon-script-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "s.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadScript opens it. Binary mode writes the "\r\n" unchanged on platforms that
    // would translate it.
    std::ofstream(file, std::ios::binary) << "wait 3\r\nquit\r\n";
    Script s = App::LoadScript(file.string());
    EXPECT_EQ(s.error, "");
    EXPECT_EQ(Describe(s), (std::vector<std::string>{"1:wait 3", "2:quit"}));

    // This name is never written, so opening it must fail. The message carries the full path but
    // no line number, since no line was read.
    Script bad = App::LoadScript((dir / "missing.txt").string());
    EXPECT_EQ(bad.error, (dir / "missing.txt").string() + ": cannot read the script");
    EXPECT_TRUE(bad.commands.empty());
    // The EXPECT checks above do not leave the test when they fail, so the directory is removed
    // after a failed comparison too.
    fs::remove_all(dir);
}

namespace {
// Steps "frames" by sampling the input as the frame loop would, and writes down what a behaviour sees:
// "D", "H", "U" or "-" (pressed this frame, held, released, none) and the pointer position.
class FakeHost {
public:
    // Width and height differ so that swapped axes show: the point 0.1 0.2 becomes 100,100 here,
    // while swapped scales would give 50,200.
    static constexpr int kWidth = 1000, kHeight = 500;
    // One entry per completed step, so its size also serves as the current frame number for the
    // limit and for dumps.
    std::vector<std::string> frames;
    std::vector<std::string> dumps;  // "file@frame"
    int limit = 1 << 30;             // the program quits after this many frames
    // Counts steps asked for once the limit is reached. A player that obeys the first refusal
    // leaves this at 1.
    int refusedSteps = 0;

    // The lambdas capture this, so the returned host must not be used after this FakeHost is gone.
    // Copying the fake does not redirect a host made earlier.
    ScriptPlayer::Host host() {
        ScriptPlayer::Host h;
        h.width = kWidth;
        h.height = kHeight;
        h.stepFrame = [this] {
            // Checked before sampling, so a refused step records no frame and leaves the input
            // untouched. With a limit of 3 the fourth call is the first to return false.
            if (static_cast<int>(frames.size()) >= limit) {
                ++refusedSteps;
                return false;
            }
            using Engine::Input;
            // Sampling makes what the player did to the pointer since the last step visible as
            // this frame's state, which is why it comes before the queries below.
            Input::Sample(1.0f / 60);
            // The press and release edges are asked before the held state, so a press frame reads
            // "D" and not "H" even if the button also counts as held then.
            const char* state = Input::GetMouseButtonDown(0) ? "D"
                                : Input::GetMouseButtonUp(0) ? "U"
                                : Input::GetMouseButton(0)   ? "H"
                                                             : "-";
            Engine::Vector3 p = Input::mousePosition();
            char text[64];
            // "%g" writes whole pixels without decimals, so the middle of the screen is "500,250".
            std::snprintf(text, sizeof text, "%s%g,%g", state, p.x, p.y);
            frames.push_back(text);
            return true;
        };
        h.dump = [this](const std::string& file) {
            // Records how many frames were finished when the dump was requested: "a.json@3" means
            // after the third frame and before the fourth.
            dumps.push_back(file + "@" + std::to_string(frames.size()));
            return true;
        };
        return h;
    }
};

// Input is static state shared by the whole process, so it is reset on both sides of a test;
// otherwise a pointer position or held button would leak into the next one.
class ScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Input::Reset(); }
    void TearDown() override { Engine::Input::Reset(); }
    // Expects the text to parse, then hands back the player's own result: true when the script ran
    // to its end, false when a quit command or a refused frame stopped it.
    bool Play(const std::string& text) {
        Script s = ParseScript(text, "play.txt");
        EXPECT_EQ(s.error, "") << text;
        return ScriptPlayer::Play(s, fake.host());
    }
    FakeHost fake;
};
}  // namespace

// The tables show how many frames a command costs. A drag takes one press frame, one frame per
// step and one release frame, so 4 steps give 6 entries, moving a quarter of the way each time. In
// a hold the press counts as the first of its frames, so 3 gives D, H, H and then U. A move takes
// one frame even with no button down.
TEST_F(ScriptPlayerTest, PointerFrameByFrame) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> frames;
    };
    // The host is 1000 x 500 pixels.
    const Case cases[] = {
        {"wait only steps frames", "wait 3", {"-0,0", "-0,0", "-0,0"}},
        {"tap: press frame, then release frame", "tap 0.5 0.5", {"D500,250", "U500,250"}},
        {"taps in a row are separate presses",
         "tap 0.1 0.2\ntap 0.3 0.4",
         {"D100,100", "U100,100", "D300,200", "U300,200"}},
        {"hold keeps the press for FRAMES frames",
         "hold 0.2 0.4 3",
         {"D200,200", "H200,200", "H200,200", "U200,200"}},
        {"hold 0 still presses for one frame", "hold 0.2 0.4 0", {"D200,200", "U200,200"}},
        {"drag moves linearly over FRAMES frames",
         "drag 0 0 1 1 4",
         {"D0,0", "H250,125", "H500,250", "H750,375", "H1000,500", "U1000,500"}},
        {"drag with 0 frames jumps in one", "drag 0.2 0.2 0.4 0.4 0", {"D200,100", "H400,200", "U400,200"}},
        {"down, move, up", "down 0.1 0.1\nmove 0.2 0.2\nup", {"D100,50", "H200,100", "U200,100"}},
        {"move without a press only moves", "move 0.3 0.3\nwait 1", {"-300,150", "-300,150"}},
        {"up without a press changes nothing", "up", {"-0,0"}},
        {"wait after a tap shows no press",
         "tap 1 1\nwait 2",
         {"D1000,500", "U1000,500", "-1000,500", "-1000,500"}},
    };
    for (const Case& c : cases) {
        // The cases share one fixture object, so the input is reset by hand; otherwise a case
        // expecting "-0,0" would start at the previous case's pointer position.
        SetUp();
        // A fresh fake drops the recorded frames. Play asks it for a new host each time, so no old
        // host is reused.
        fake = FakeHost{};
        EXPECT_TRUE(Play(c.script)) << c.what;
        EXPECT_EQ(fake.frames, c.frames) << c.what;
    }
}

// The browser plays a script one frame per animation frame: each step runs one frame, and the frames,
// dumps and quit come out as the whole play gives them.
TEST_F(ScriptPlayerTest, TheCursorPlaysOneFrameAStepAsThePlayDoes) {
    const std::string text =
        "wait 2\ntap 0.5 0.5\ndump a.json\ndrag 0 0 1 1 3\nhold 0.2 0.4 2\ndown 0.1 0.1\nmove 0.3 0.3\nup\n"
        "dump b.json\nwait 1\nquit\nwait 4";
    Script s = ParseScript(text, "play.txt");
    ASSERT_EQ(s.error, "");
    EXPECT_FALSE(ScriptPlayer::Play(s, fake.host()));
    const FakeHost whole = fake;

    SetUp();
    fake = FakeHost{};
    App::ScriptCursor cursor(s, fake.host());
    int steps = 0;
    bool going = true;
    while (going && !cursor.done()) {
        going = cursor.StepFrame();
        ++steps;
        ASSERT_LE(fake.frames.size(), static_cast<size_t>(steps)) << "more than one frame in step " << steps;
    }
    EXPECT_FALSE(going) << "the script's quit ends the cursor's play too";
    EXPECT_TRUE(cursor.done());
    EXPECT_FALSE(cursor.StepFrame()) << "a cursor that has ended runs nothing more";
    EXPECT_EQ(fake.frames, whole.frames);
    EXPECT_EQ(fake.dumps, whole.dumps);
    EXPECT_EQ(steps, static_cast<int>(whole.frames.size()) + 1) << "the quit comes in a step of its own";
}

// Quit costs no frame of its own: the two frames come from "wait 2", and neither the tap nor the
// second wait adds one.
TEST_F(ScriptPlayerTest, QuitStopsThePlay) {
    EXPECT_FALSE(Play("wait 2\nquit\ntap 0.5 0.5\nwait 5"));
    EXPECT_EQ(fake.frames.size(), 2u);
}

// A dump costs no frame, so two in a row share a number: 3 frames, then a.json, 2 more, then
// b.json and c.json both at 5.
TEST_F(ScriptPlayerTest, DumpsHappenBetweenFrames) {
    EXPECT_TRUE(Play("wait 3\ndump a.json\nwait 2\ndump b.json\ndump c.json"));
    EXPECT_EQ(fake.dumps, (std::vector<std::string>{"a.json@3", "b.json@5", "c.json@5"}));
}

TEST_F(ScriptPlayerTest, StopsAsSoonAsTheProgramQuits) {
    struct Case {
        const char* what;
        std::string script;
        int limit;
        std::vector<std::string> frames;
    };
    // The limits fall inside a command. In the tap case one wait frame and the press use up the
    // limit of 2, so the release is never sampled and the last entry stays "D500,250".
    const Case cases[] = {
        {"during a wait", "wait 10\ntap 0.5 0.5", 3, {"-0,0", "-0,0", "-0,0"}},
        {"between press and release", "wait 1\ntap 0.5 0.5\nwait 5", 2, {"-0,0", "D500,250"}},
        {"during a drag", "drag 0 0 1 1 10\nwait 5", 3, {"D0,0", "H100,50", "H200,100"}},
        {"during a hold", "hold 0 0 10", 1, {"D0,0"}},
    };
    for (const Case& c : cases) {
        SetUp();
        fake = FakeHost{};
        fake.limit = c.limit;
        EXPECT_FALSE(Play(c.script)) << c.what;
        EXPECT_EQ(fake.frames, c.frames) << c.what;
        // Exactly one refusal: it proves that the player did ask for the frame that was denied,
        // and that neither the rest of the command nor later ones asked again.
        EXPECT_EQ(fake.refusedSteps, 1) << c.what << ": asked for frames after the program had quit";
    }
}

// A default Host has neither stepFrame nor dump set. Play must notice this and return false
// instead of calling an empty function.
TEST_F(ScriptPlayerTest, AHostWithoutFunctionsPlaysNothing) {
    Script s = ParseScript("wait 1\ndump x.json\ntap 0.5 0.5", "play.txt");
    EXPECT_FALSE(ScriptPlayer::Play(s, ScriptPlayer::Host{}));
}
