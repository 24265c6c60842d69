// reference-service: the stand-in for the maker's servers, for local runs of the game and the SDK.
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ReferenceService.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    R"(usage: reference-service [--host ADDR] [--port N] [--replies DIR] [--images DIR]
                         [--cert FILE --key FILE | --make-cert DIR] [--log FILE]
                         [--account-id ID] [--account-token TOKEN] [--delay PATH=MS ...]
                         [--allow-origin ORIGIN]

Serves the SDK's server requests over HTTPS until SIGINT or SIGTERM.

  --host ADDR            address to listen on (default 127.0.0.1)
  --port N               port, 0 picks a free one (default 8443)
  --replies DIR          folder of reply files (default: the built-in set); a file missing there is
                         taken from the built-in set
  --images DIR           folder of the ad images (default: the PNGs the build renders from
                         tools/reference-service/art/ into its build folder)
  --cert FILE --key FILE PEM certificate and private key to serve with
  --make-cert DIR        writes a fresh self-signed certificate (cert.pem) and key (key.pem) for
                         127.0.0.1 and localhost into DIR and serves with them; without --cert and
                         --make-cert a new temporary folder is used. Trust cert.pem as the CA file.
  --log FILE             appends one JSON line per request (the token shows as "***")
  --account-id ID        answer 403 to requests whose "id" query differs; the static mirror answers
                         404 for another account
  --account-token TOKEN  answer 403 to requests whose "token" query differs
  --delay PATH=MS        answer requests to PATH (exactly, e.g. /api/init) MS milliseconds late, 0 to
                         120000, as a slow network would; may be given for several paths
  --allow-origin ORIGIN  let a web page from ORIGIN (e.g. http://127.0.0.1:8088) call the service:
                         its requests get Access-Control-Allow-Origin and its preflights are allowed

Paths and their reply files (in the replies folder; "${ORIGIN}" in a reply becomes this service's
origin, e.g. https://127.0.0.1:8443):
  POST /api/init                       init.json    gzip when the request accepts it
  POST /api/gs                         gs.json      gzip when the request accepts it
  GET  /stat/init/<store>/<account>    mirror.json  gzip when the request accepts it
  POST /api/ETRateApp                  rate.json
  POST /api/ETReward                   reward.json
  POST /api/session, /api/install, /api/ETAdLoaded, /api/ETLoadFailed, /api/ETShow,
       /api/ETShowError, /api/ETClick, /report
                                       ok.json
  POST /api/events                     {"Result": n}, n = records in the "D" field's JSON array
  GET  /img/<file>                     the file from <replies>/img/, else from the images folder
                                       (404 when missing; names with "..", "\" or a leading "/" are
                                       refused with 400)
Every other path answers 404. Every request body is read as multipart/form-data.

The init reply's "P" (the image base URL) is ${ORIGIN}/img/, so the units load their pictures here.
The built-in rule lists name these images (drawn by tools/art/promo_games.py):
  game_puddle_jumpers.png, game_bee_bakery.png, game_snail_mail.png, game_starhop_rocket.png,
  game_hoot_library.png   the app icons of the five promoted games (108 x 108), used by the game-top
                          rules and as the icons of the cross-promotion blocks
  promo_screen.png        the screen image of every cross-promotion block (1024 x 512)
Each list per ad-unit type: banner, interstitial and reward mix outside-network rules (networks 3 to 8,
price levels 0 to 2, limited and unlimited) with one cross-promotion rule (network 0) whose blocks carry
an icon and the screen; the game top holds five rules of network 9, one per game.
)";

// Returns the exit code instead of exiting, so main can report and leave in one return statement.
// The text goes to stderr, while --help prints the same usage to stdout and counts as success.
int BadUsage(const std::string& why) {
    std::cerr << "reference-service: " << why << "\n" << kUsage;
    return 2;
}

// Accepts plain decimal digits only, so "-1", "+80" and "80 " all give nullopt, as does empty
// text. Leading zeros pass within the length limit: "00080" gives 80.
std::optional<int> PortOf(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // Five digits at most means the value cannot exceed 99999, so std::stoi neither overflows nor
    // throws here. The range check below is still needed: "70000" gets this far and is turned down
    // there.
    int port = std::stoi(text);
    if (port > 65535) return std::nullopt;
    return port;
}

}  // namespace

int main(int argc, char** argv) {
    RefService::Options options;
    options.port = 8443;
    std::optional<fs::path> makeCertDir;
    std::vector<std::pair<std::string, int>> delays;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc) return BadUsage("unknown option or missing value: " + arg);
        const std::string value = argv[++i];
        if (arg == "--host") {
            options.host = value;
        } else if (arg == "--port") {
            std::optional<int> port = PortOf(value);
            if (!port) return BadUsage("--port needs a number from 0 to 65535");
            options.port = *port;
        } else if (arg == "--replies") {
            options.repliesDir = value;
        } else if (arg == "--images") {
            options.imagesDir = value;
        } else if (arg == "--cert") {
            options.certFile = value;
        } else if (arg == "--key") {
            options.keyFile = value;
        } else if (arg == "--make-cert") {
            makeCertDir = fs::path(value);
        } else if (arg == "--log") {
            options.logFile = value;
        } else if (arg == "--account-id") {
            options.expectedAccountId = value;
        } else if (arg == "--account-token") {
            options.expectedToken = value;
        } else if (arg == "--allow-origin") {
            if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0)
                return BadUsage("--allow-origin needs an origin such as http://127.0.0.1:8088");
            options.allowOrigin = value;
        } else if (arg == "--delay") {
            const size_t eq = value.find('=');
            const std::string ms = eq == std::string::npos ? "" : value.substr(eq + 1);
            if (eq == std::string::npos || eq == 0 || value[0] != '/' || ms.empty() || ms.size() > 6 ||
                ms.find_first_not_of("0123456789") != std::string::npos || std::stoi(ms) > 120'000)
                return BadUsage("--delay needs PATH=MS, a path from / and 0 to 120000 milliseconds");
            delays.emplace_back(value.substr(0, eq), std::stoi(ms));
        } else {
            return BadUsage("unknown option: " + arg);
        }
        if (value.empty()) return BadUsage(arg + " needs a value");
    }

    const bool givenCert = !options.certFile.empty() || !options.keyFile.empty();
    if (givenCert && (options.certFile.empty() || options.keyFile.empty()))
        return BadUsage("--cert and --key go together");
    if (givenCert && makeCertDir) return BadUsage("use either --cert/--key or --make-cert");
    if (!givenCert && !makeCertDir) {
        std::string pattern = (fs::temp_directory_path() / "reference-service-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "reference-service: cannot make a temporary folder: " << std::strerror(errno)
                      << "\n";
            return 1;
        }
        makeCertDir = fs::path(pattern);
    }
    if (makeCertDir) {
        if (!RefService::MakeTestCertificate(*makeCertDir, &options.certFile, &options.keyFile)) return 1;
        std::cout << "certificate: " << options.certFile.string() << "\nkey: " << options.keyFile.string()
                  << "\n";
    }

    // Blocked before any thread starts, so every thread inherits it and sigwait alone receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    RefService::ReferenceService service;
    if (!service.Start(options)) return 1;
    for (const auto& [path, ms] : delays)
        service.SetFailure(path, RefService::Failure{.delayMs = ms});
    std::cout << "listening on " << service.origin() << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::cout << "stopping (" << strsignal(signal) << ")" << std::endl;
    service.Stop();
    return 0;
}
