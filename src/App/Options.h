#pragma once
// The command line of `salon`.
#include <optional>
#include <string>

namespace App {

struct Options {
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    double fixedDt = 1.0 / 60.0;
    bool fixedDtGiven = false;  // a window steps by fixedDt too, instead of the wall clock
    bool realtime = false;
    std::optional<unsigned long long> seed;
    std::string dataDir;
    int width = 1280, height = 720;
    std::string scriptFile;
    std::string dumpFile;
    std::string screenshotFile;  // a PNG of the last frame
    std::string frameTimesFile;  // each frame's own cost, written when the run ends (FrameTimes.h)
    std::string resourcesDir;
    int scene = 0;
    std::string logLevel = "info";
    std::string language;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseOptions(int argc, const char* const* argv);
const char* UsageText();

}  // namespace App
