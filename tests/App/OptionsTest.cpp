// The command line: what each option sets, and the message for each way of getting it wrong.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "App/Options.h"

using App::Options;
using App::ParseOptions;

namespace {
App::ParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "salon");
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// Every field in one line, so a mismatch shows which one differs.
std::string Describe(const Options& o) {
    std::ostringstream s;
    s << "headless=" << o.headless << " frames=" << (o.frames ? std::to_string(*o.frames) : "none")
      << " fixedDt=" << o.fixedDt << " fixedDtGiven=" << o.fixedDtGiven << " realtime=" << o.realtime
      << " seed=" << (o.seed ? std::to_string(*o.seed) : "none") << " dataDir=" << o.dataDir
      << " size=" << o.width << "x" << o.height << " script=" << o.scriptFile << " dump=" << o.dumpFile
      << " resources=" << o.resourcesDir << " scene=" << o.scene << " log=" << o.logLevel
      << " language=" << o.language << " frameTimes=" << o.frameTimesFile << " help=" << o.help;
    return s.str();
}

struct Accepted {
    std::vector<std::string> args;
    std::function<void(Options&)> expect;  // applied to the defaults
};
}  // namespace

TEST(OptionsTest, AcceptedCommandLines) {
    const Accepted cases[] = {
        {{}, [](Options&) {}},
        {{"--headless"}, [](Options& o) { o.headless = true; }},
        {{"--realtime"}, [](Options& o) { o.realtime = true; }},
        {{"--help"}, [](Options& o) { o.help = true; }},
        {{"-h"}, [](Options& o) { o.help = true; }},
        {{"--frames", "120"}, [](Options& o) { o.frames = 120; }},
        {{"--frames", "0"}, [](Options& o) { o.frames = 0; }},
        {{"--frames", "1", "--frames", "7"}, [](Options& o) { o.frames = 7; }},
        {{"--fixed-dt", "0.02"},
         [](Options& o) {
             o.fixedDt = 0.02;
             o.fixedDtGiven = true;
         }},
        {{"--fixed-dt", "1"},
         [](Options& o) {
             o.fixedDt = 1;
             o.fixedDtGiven = true;
         }},
        {{"--seed", "42"}, [](Options& o) { o.seed = 42; }},
        {{"--seed", "18446744073709551615"}, [](Options& o) { o.seed = 18446744073709551615ull; }},
        {{"--data-dir", "/tmp/d"}, [](Options& o) { o.dataDir = "/tmp/d"; }},
        {{"--size", "800x600"},
         [](Options& o) {
             o.width = 800;
             o.height = 600;
         }},
        {{"--size", "16x16384"},
         [](Options& o) {
             o.width = 16;
             o.height = 16384;
         }},
        {{"--script", "a b.txt"}, [](Options& o) { o.scriptFile = "a b.txt"; }},
        {{"--dump", "out/state.json"}, [](Options& o) { o.dumpFile = "out/state.json"; }},
        {{"--resources", "R"}, [](Options& o) { o.resourcesDir = "R"; }},
        {{"--scene", "1"}, [](Options& o) { o.scene = 1; }},
        {{"--log", "debug"}, [](Options& o) { o.logLevel = "debug"; }},
        {{"--log", "warning"}, [](Options& o) { o.logLevel = "warning"; }},
        {{"--log", "error"}, [](Options& o) { o.logLevel = "error"; }},
        {{"--language", "German"}, [](Options& o) { o.language = "German"; }},
        {{"--frame-times", "out/frames.json"}, [](Options& o) { o.frameTimesFile = "out/frames.json"; }},
    };
    for (const Accepted& c : cases) {
        Options expected;
        c.expect(expected);
        App::ParseResult r = Parse(c.args);
        std::string shown;
        for (const std::string& a : c.args)
            shown += a + " ";
        EXPECT_EQ(r.error, "") << shown;
        EXPECT_EQ(Describe(r.options), Describe(expected)) << shown;
    }
}

TEST(OptionsTest, EveryOptionAtOnce) {
    App::ParseResult r = Parse(
        {"--headless",    "--frames", "5",       "--fixed-dt", "0.5",      "--realtime", "--seed",     "9",
         "--data-dir",    "D",        "--size",  "640x480",    "--script", "S",          "--dump",     "F",
         "--resources",   "R",        "--scene", "2",          "--log",    "error",      "--language", "fr",
         "--frame-times", "T"});
    ASSERT_EQ(r.error, "");
    Options e;
    e.headless = e.realtime = true;
    e.frames = 5;
    e.fixedDt = 0.5;
    e.fixedDtGiven = true;
    e.seed = 9;
    e.dataDir = "D";
    e.width = 640;
    e.height = 480;
    e.scriptFile = "S";
    e.dumpFile = "F";
    e.resourcesDir = "R";
    e.scene = 2;
    e.logLevel = "error";
    e.language = "fr";
    e.frameTimesFile = "T";
    EXPECT_EQ(Describe(r.options), Describe(e));
}

TEST(OptionsTest, RefusedCommandLinesSayWhy) {
    struct Refused {
        std::vector<std::string> args;
        std::string error;
    };
    const Refused cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"frames"}, "unknown option 'frames'"},
        {{"--frames=10"}, "unknown option '--frames=10'"},
        {{"--bogus", "--frames", "x"}, "unknown option '--bogus'"},
        // Missing values: at the end, or followed by the next option.
        {{"--frames"}, "--frames needs a value"},
        {{"--fixed-dt"}, "--fixed-dt needs a value"},
        {{"--seed"}, "--seed needs a value"},
        {{"--size"}, "--size needs a value"},
        {{"--scene"}, "--scene needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--dump"}, "--dump needs a value"},
        {{"--resources"}, "--resources needs a value"},
        {{"--log"}, "--log needs a value"},
        {{"--language"}, "--language needs a value"},
        {{"--frame-times"}, "--frame-times needs a value"},
        {{"--frame-times", ""}, "--frame-times needs a non-empty value"},
        {{"--dump", "--headless"}, "--dump needs a value"},
        {{"--frames", "--headless", "10"}, "--frames needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a non-empty value"},
        {{"--log", ""}, "--log needs a non-empty value"},
        // Bad numbers.
        {{"--frames", "-1"}, "--frames needs a whole number >= 0, got '-1'"},
        {{"--frames", "1.5"}, "--frames needs a whole number >= 0, got '1.5'"},
        {{"--frames", "ten"}, "--frames needs a whole number >= 0, got 'ten'"},
        {{"--frames", "10x"}, "--frames needs a whole number >= 0, got '10x'"},
        {{"--frames", ""}, "--frames needs a whole number >= 0, got ''"},
        {{"--frames", "99999999999999999999"},
         "--frames needs a whole number >= 0, got '99999999999999999999'"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds in (0, 1], got '0'"},
        {{"--fixed-dt", "-0.1"}, "--fixed-dt needs seconds in (0, 1], got '-0.1'"},
        {{"--fixed-dt", "1.5"}, "--fixed-dt needs seconds in (0, 1], got '1.5'"},
        {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds in (0, 1], got 'nan'"},
        {{"--fixed-dt", "inf"}, "--fixed-dt needs seconds in (0, 1], got 'inf'"},
        {{"--fixed-dt", "1/60"}, "--fixed-dt needs seconds in (0, 1], got '1/60'"},
        {{"--seed", "-1"}, "--seed needs a whole number, got '-1'"},
        {{"--seed", "0x10"}, "--seed needs a whole number, got '0x10'"},
        {{"--scene", "-1"}, "--scene needs a build index >= 0, got '-1'"},
        {{"--scene", "one"}, "--scene needs a build index >= 0, got 'one'"},
        {{"--log", "verbose"}, "--log needs debug, info, warning or error, got 'verbose'"},
        // --size forms.
        {{"--size", "800"}, "--size needs WxH (16..16384 each), got '800'"},
        {{"--size", "800x"}, "--size needs WxH (16..16384 each), got '800x'"},
        {{"--size", "x600"}, "--size needs WxH (16..16384 each), got 'x600'"},
        {{"--size", "800X600"}, "--size needs WxH (16..16384 each), got '800X600'"},
        {{"--size", "800x600x2"}, "--size needs WxH (16..16384 each), got '800x600x2'"},
        {{"--size", "15x600"}, "--size needs WxH (16..16384 each), got '15x600'"},
        {{"--size", "800x16385"}, "--size needs WxH (16..16384 each), got '800x16385'"},
        {{"--size", "-800x600"}, "--size needs WxH (16..16384 each), got '-800x600'"},
        {{"--size", "800.5x600"}, "--size needs WxH (16..16384 each), got '800.5x600'"},
    };
    for (const Refused& c : cases) {
        std::string shown;
        for (const std::string& a : c.args)
            shown += "[" + a + "] ";
        EXPECT_EQ(Parse(c.args).error, c.error) << shown;
    }
}

TEST(OptionsTest, UsageNamesEveryOption) {
    const std::string usage = App::UsageText();
    for (const char* option :
         {"--headless", "--frames", "--fixed-dt", "--realtime", "--seed", "--data-dir", "--size", "--script",
          "--dump", "--resources", "--scene", "--log", "--language", "--frame-times"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}
