#include "App/Options.h"

#include <cmath>
#include <string_view>

#include "Engine/Core/CharConv.h"

namespace App {
namespace {
// Accepts the text only when the whole of it is the number: "12abc" stops at 'a' and is refused,
// and so is a value that does not fit T. With "12abc" out has already become 12, so callers must
// go by the result.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

const char* UsageText() {
    return "usage: salon [--headless] [--frames N] [--fixed-dt S] [--realtime] [--seed N] [--data-dir D]\n"
           "             [--size WxH] [--script FILE] [--dump FILE] [--screenshot FILE] [--resources DIR]\n"
           "             [--scene N] [--log debug|info|warning|error] [--language NAME] [--frame-times "
           "FILE]\n";
}

ParseResult ParseOptions(int argc, const char* const* argv) {
    ParseResult r;
    Options& o = r.options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A following option is not taken as the value: `--dump --headless` would otherwise write a dump
        // named "--headless" and open a window.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
                r.error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--realtime") {
            o.realtime = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(v)) return r;
            if (!ParseNumber(v, n) || n < 0)
                return r.error = "--frames needs a whole number >= 0, got '" + std::string(v) + "'", r;
            o.frames = n;
        } else if (arg == "--fixed-dt") {
            if (!value(v)) return r;
            double dt = 0;
            if (!ParseNumber(v, dt) || !std::isfinite(dt) || dt <= 0 || dt > 1)
                return r.error = "--fixed-dt needs seconds in (0, 1], got '" + std::string(v) + "'", r;
            o.fixedDt = dt;
            o.fixedDtGiven = true;
        } else if (arg == "--seed") {
            if (!value(v)) return r;
            unsigned long long s = 0;
            if (!ParseNumber(v, s))
                return r.error = "--seed needs a whole number, got '" + std::string(v) + "'", r;
            o.seed = s;
        } else if (arg == "--size") {
            if (!value(v)) return r;
            size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384)
                return r.error = "--size needs WxH (16..16384 each), got '" + std::string(v) + "'", r;
            o.width = w;
            o.height = h;
        } else if (arg == "--scene") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.scene) || o.scene < 0)
                return r.error = "--scene needs a build index >= 0, got '" + std::string(v) + "'", r;
        } else if (arg == "--data-dir" || arg == "--script" || arg == "--dump" || arg == "--screenshot" ||
                   arg == "--resources" || arg == "--log" || arg == "--language" || arg == "--frame-times") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = std::string(arg) + " needs a non-empty value", r;
            std::string s(v);
            if (arg == "--data-dir") o.dataDir = s;
            if (arg == "--script") o.scriptFile = s;
            if (arg == "--dump") o.dumpFile = s;
            if (arg == "--screenshot") o.screenshotFile = s;
            if (arg == "--resources") o.resourcesDir = s;
            if (arg == "--language") o.language = s;
            if (arg == "--frame-times") o.frameTimesFile = s;
            if (arg == "--log") {
                if (s != "debug" && s != "info" && s != "warning" && s != "error")
                    return r.error = "--log needs debug, info, warning or error, got '" + s + "'", r;
                o.logLevel = s;
            }
        } else {
            r.error = "unknown option '" + std::string(arg) + "'";
            return r;
        }
    }
    return r;
}

}  // namespace App
