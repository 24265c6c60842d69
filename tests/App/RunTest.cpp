// Whole runs of the built salon executable: headless frames, the state dump, scripts and refused starts.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../SDK/Support/StallingServer.h"
#include "ReferenceService.h"

extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
struct Outcome {
    int exitCode = -1;  // -1: did not exit normally
    std::string err;
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class RunTest : public ::testing::Test {
protected:
    static constexpr int kDemoScene = 2;  // after the start scene and the game scene

    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("salon-run-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static fs::path Resources() { return fs::path(SALON_EXE).parent_path() / "Resources"; }

    // The usual headless start in the runtime demo scene, followed by `extra`.
    std::vector<std::string> Headless(std::vector<std::string> extra) const {
        std::vector<std::string> args = {
            "--headless",         "--data-dir", (dir / "data").string(),   "--resources",
            Resources().string(), "--scene",    std::to_string(kDemoScene)};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    // "@" in a case stands for the test folder.
    std::string Place(std::string s) const {
        const std::string d = dir.string();
        for (size_t at = 0; (at = s.find('@', at)) != std::string::npos; at += d.size())
            s.replace(at, 1, d);
        return s;
    }

    fs::path Write(const std::string& name, const std::string& text) const {
        fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    // Runs the executable with a fixed argument list (no shell); stdout is dropped, stderr kept.
    Outcome Run(const std::vector<std::string>& args) const {
        std::vector<std::string> all = {SALON_EXE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string errFile = (dir / "stderr.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        Outcome out;
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << SALON_EXE << ": " << std::strerror(rc);
            return out;
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status)) out.exitCode = WEXITSTATUS(status);
        out.err = ReadFile(errFile);
        return out;
    }

    static json ReadDump(const fs::path& p) {
        json j = json::parse(ReadFile(p), nullptr, false);
        EXPECT_TRUE(j.is_object()) << p << " is not a JSON object";
        return j;
    }

    // The dump's entry for an object path in the first scene; null when it is not listed.
    static json Object(const json& dump, const std::string& path) {
        if (!dump.is_object() || !dump.contains("scenes") || dump["scenes"].empty()) return nullptr;
        for (const json& o : dump["scenes"][0]["objects"])
            if (o.value("path", "") == path) return o;
        return nullptr;
    }

    // The dump's entries in any of its scenes whose path starts with `prefix` (the SDK's views live in
    // DontDestroyOnLoad).
    static std::vector<json> Objects(const json& dump, const std::string& prefix) {
        std::vector<json> found;
        if (!dump.is_object() || !dump.contains("scenes")) return found;
        for (const json& scene : dump["scenes"])
            for (const json& o : scene["objects"])
                if (o.value("path", "").rfind(prefix, 0) == 0) found.push_back(o);
        return found;
    }
    static json AnyObject(const json& dump, const std::string& path) {
        for (const json& o : Objects(dump, path))
            if (o.value("path", "") == path) return o;
        return nullptr;
    }

    static json Component(const json& object, const std::string& type) {
        if (!object.is_object()) return nullptr;
        for (const json& c : object["components"])
            if (c.value("type", "") == type) return c;
        return nullptr;
    }

    fs::path dir;
};
}  // namespace

TEST_F(RunTest, HeadlessFramesMoveTheDemoScene) {
    const fs::path start = dir / "start.json", end = dir / "end.json";
    Outcome before = Run(Headless({"--frames", "0", "--dump", start.string()}));
    Outcome after = Run(Headless({"--frames", "120", "--dump", end.string()}));
    ASSERT_EQ(before.exitCode, 0) << before.err;
    ASSERT_EQ(after.exitCode, 0) << after.err;
    json first = ReadDump(start), last = ReadDump(end);
    EXPECT_EQ(first.value("frame", -1), 0);
    EXPECT_EQ(last.value("frame", -1), 120);

    json wheel = Object(last, "Stage/Wheel");
    ASSERT_TRUE(wheel.is_object()) << "no Stage/Wheel in the dump";
    json spinner = Component(wheel, "Spinner");
    ASSERT_TRUE(spinner.is_object()) << "Stage/Wheel has no Spinner";
    ASSERT_EQ(spinner.value("m_degreesPerSecond", 0.0), 45.0) << "the scene's spin speed changed";
    // 120 frames of 1/60 s at 45 degrees a second.
    EXPECT_NEAR(wheel.value("localRotation", 0.0), 90.0, 0.01);

    json from = Object(first, "Stage/Shuttle"), to = Object(last, "Stage/Shuttle");
    ASSERT_TRUE(from.is_object() && to.is_object()) << "no Stage/Shuttle in the dumps";
    EXPECT_NE(from["localPosition"], to["localPosition"]) << "the shuttle did not move";
}

// A tap on the demo's star, through the camera and its collider, and the picture of what the run drew.
TEST_F(RunTest, ScreenshotsShowTheSceneAndTapsReachColliders) {
    const fs::path mid = dir / "mid.png", last = dir / "last.png", dump = dir / "end.json";
    Write("tour.txt", Place("wait 20\ntap 0.8232 0.225\nwait 5\nscreenshot @/mid.png\nquit\n"));
    Outcome out = Run(Headless({"--size", "640x360", "--script", (dir / "tour.txt").string(), "--screenshot",
                                last.string(), "--dump", dump.string()}));
    ASSERT_EQ(out.exitCode, 0) << out.err;
    for (const fs::path& png : {mid, last}) {
        SDL_Surface* s = IMG_Load(png.string().c_str());
        ASSERT_NE(s, nullptr) << png << ": " << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, 640);
        EXPECT_EQ(rgba->h, 360);
        // The corner shows the camera's background colour #FDE7D2, outside the backdrop panel.
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels);
        EXPECT_NEAR(p[0], 0xFD, 2);
        EXPECT_NEAR(p[1], 0xE7, 2);
        EXPECT_NEAR(p[2], 0xD2, 2);
        SDL_FreeSurface(rgba);
    }
    json bouncer = Object(ReadDump(dump), "Stage/BouncerSpot/Bouncer");
    ASSERT_TRUE(bouncer.is_object()) << "no Stage/BouncerSpot/Bouncer in the dump";
    EXPECT_EQ(Component(bouncer, "TapReaction").value("m_taps", -1), 1);
}

TEST_F(RunTest, ScriptDumpsCarryTheirFrameNumbers) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> extra;
        std::map<std::string, int> dumps;  // file in the test folder -> frame; -1: not written
    };
    const Case cases[] = {
        {"dumps between waits, then quit",
         "wait 10\ndump @/F1.json\nwait 10\ndump @/F2.json\nquit\n",
         {"--frames", "120"},
         {{"F1.json", 10}, {"F2.json", 20}, {"end.json", 20}}},
        {"a script without quit runs on to --frames",
         "wait 5\ndump @/F1.json\n",
         {"--frames", "30"},
         {{"F1.json", 5}, {"end.json", 30}}},
        {"--frames ends a longer script",
         "wait 50\ndump @/F1.json\n",
         {"--frames", "30"},
         {{"F1.json", -1}, {"end.json", 30}}},
        {"a script of comments runs no frames", "# nothing to do\r\n\r\n", {}, {{"end.json", 0}}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        std::vector<std::string> extra = c.extra;
        extra.insert(extra.end(), {"--script", Write("script.txt", Place(c.script)).string(), "--dump",
                                   (dir / "end.json").string()});
        Outcome r = Run(Headless(extra));
        EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.err;
        for (const auto& [file, frame] : c.dumps) {
            fs::path p = dir / file;
            if (frame < 0) {
                EXPECT_FALSE(fs::exists(p)) << c.what << ": " << file << " should not be written";
                continue;
            }
            ASSERT_TRUE(fs::exists(p)) << c.what << ": " << file << " was not written\n" << r.err;
            EXPECT_EQ(ReadDump(p).value("frame", -1), frame) << c.what << ": " << file;
        }
    }
}

// One time for every step the run took, however it ended, and the renderer and size that drew them.
TEST_F(RunTest, FrameTimesHoldOneEntryForEveryFrameRun) {
    struct Case {
        const char* what;
        std::string script;  // none when empty
        std::vector<std::string> extra;
        size_t frames;
    };
    const Case cases[] = {
        {"--frames", "", {"--frames", "40"}, 40},
        // wait 10, a tap (down, up), a drag of 3 steps (down, 3 moves, up), quit.
        {"a script that quits",
         "wait 10\ntap 0.5 0.5\ndrag 0.1 0.1 0.9 0.9 3\nquit\n",
         {"--frames", "100"},
         17},
        {"a script that runs on to --frames", "wait 5\n", {"--frames", "30"}, 30},
        {"--frames ends a longer script", "wait 50\n", {"--frames", "12"}, 12},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        std::vector<std::string> extra = c.extra;
        if (!c.script.empty())
            extra.insert(extra.end(), {"--script", Write("script.txt", c.script).string()});
        extra.insert(extra.end(), {"--size", "320x200", "--frame-times", (dir / "out/frames.json").string()});
        Outcome r = Run(Headless(extra));
        ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.err;
        json times = ReadDump(dir / "out/frames.json");
        EXPECT_EQ(times.value("renderer", ""), "software") << c.what;
        EXPECT_EQ(times.value("width", 0), 320) << c.what;
        EXPECT_EQ(times.value("height", 0), 200) << c.what;
        ASSERT_TRUE(times["ms"].is_array()) << c.what;
        EXPECT_EQ(times["ms"].size(), c.frames) << c.what;
        for (const json& ms : times["ms"])
            EXPECT_TRUE(ms.is_number() && ms.get<double>() >= 0) << c.what << ": " << ms;
    }
}

TEST_F(RunTest, RefusedRunsExitNonZeroAndSayWhy) {
    struct Case {
        const char* what;
        std::vector<std::string> args;  // after the headless start
        std::string script;             // written to @/script.txt when not empty
        std::string message;            // in stderr
    };
    // @/file is a plain file, so nothing can be written under it.
    const Case cases[] = {
        {"unknown option", {"--bogus"}, "", "unknown option '--bogus'"},
        {"bad number", {"--frames", "ten"}, "", "--frames needs a whole number >= 0, got 'ten'"},
        {"bad script line",
         {"--script", "@/script.txt"},
         "wait 1\ntap 2 0.5\n",
         "@/script.txt:2: screen coordinates are fractions from 0 to 1, got 2"},
        {"unknown script command",
         {"--script", "@/script.txt"},
         "jump\n",
         "@/script.txt:1: unknown command 'jump'"},
        {"missing script", {"--script", "@/none.txt"}, "", "@/none.txt: cannot read the script"},
        {"resources not a folder", {"--resources", "@/none"}, "", "--resources: '@/none' is not a folder"},
        {"scene outside the build list", {"--scene", "7"}, "", "build index 7 is outside the build list"},
        {"unknown language", {"--language", "Klingon"}, "", "unknown language 'Klingon'"},
        {"script dump that cannot be written",
         {"--script", "@/script.txt"},
         "wait 1\ndump @/file/x.json\n",
         "cannot write the dump to @/file/x.json"},
        {"final dump that cannot be written",
         {"--frames", "1", "--dump", "@/file/x.json"},
         "",
         "cannot write the dump to @/file/x.json"},
        {"frame times that cannot be written",
         {"--frames", "1", "--frame-times", "@/file/x.json"},
         "",
         "cannot write the frame times to @/file/x.json"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Write("file", "");
        if (!c.script.empty()) Write("script.txt", Place(c.script));
        std::vector<std::string> args = Headless({});
        for (const std::string& a : c.args)
            args.push_back(Place(a));
        Outcome r = Run(args);
        EXPECT_NE(r.exitCode, 0) << c.what;
        EXPECT_NE(r.err.find(Place(c.message)), std::string::npos)
            << c.what << ": stderr does not name the problem:\n"
            << r.err;
    }
}

// A Resources folder like the built one, with `file` replaced by `text` (removed when `text` is null):
// links to the built entries, real folders only on the way to the changed file.
void MirrorResources(const fs::path& from, const fs::path& to, const fs::path& file, const char* text) {
    fs::create_directories(to);
    const std::string head = file.begin()->string();
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
        const std::string name = e.path().filename().string();
        if (name != head) {
            fs::create_symlink(e.path(), to / name);
        } else if (std::next(file.begin()) != file.end()) {
            MirrorResources(e.path(), to / name, file.lexically_relative(head), text);
        }
    }
    if (text && std::next(file.begin()) == file.end()) std::ofstream(to / file, std::ios::binary) << text;
}

// The start scene hands over to the game through the SDK; when any of those parts cannot be made the run
// ends with an error instead of a blank screen and exit code 0.
TEST_F(RunTest, RunsThatCannotShowTheirFirstScreenFail) {
    struct Case {
        const char* what;
        const char* file;  // under Resources
        const char* text;  // null: removed
        std::string message;
    };
    const Case cases[] = {
        {"a broken game scene", "Scenes/Game.scene", R"({"objects": [)",
         "the app cannot show its first screen: LoadScene: Scenes/Game.scene: /: not valid JSON"},
        {"a game scene with an unknown component", "Scenes/Game.scene",
         R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
         "the app cannot show its first screen: LoadScene: Scenes/Game.scene: /objects/0/components/0/type"},
        {"a broken start scene", "Scenes/Start.scene", "{",
         "LoadScene: Scenes/Start.scene: /: not valid JSON"},
        {"no views template", "Mirt/mirtViews.prefab", nullptr,
         "MirtViews: the SDK's views \"Mirt/mirtViews\" cannot be made; the game cannot start"},
        {"a broken central object", "Mirt/mirtCenter.prefab", "[",
         "MirtPreloader: the SDK's central object \"Mirt/mirtCenter\" could not be made"},
    };
    setenv("MIRT_SERVICES_URL", "https://127.0.0.1:9", 1);
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        const fs::path resources = dir / "Resources";
        MirrorResources(Resources(), resources, c.file, c.text);
        ASSERT_TRUE(fs::exists(resources / "Scenes/Start.scene")) << c.what;
        Outcome r = Run({"--headless", "--data-dir", (dir / "data").string(), "--resources",
                         resources.string(), "--scene", "0", "--frames", "1800"});
        EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": stderr does not say why:\n"
                                                            << r.err;
    }
    unsetenv("MIRT_SERVICES_URL");
}

// The README's tour of the game: the visit, back in the menu, and there the game list opened from the bar
// and closed again. Its dumps show who sits and what the list holds.
TEST_F(RunTest, TheTourWashesCutsColoursDressesAndPhotographsTheCatThenReturnsToTheMenu) {
    std::string tour = ReadFile(SALON_TOUR);
    ASSERT_FALSE(tour.empty());
    for (size_t at = 0; (at = tour.find("out/tour/", at)) != std::string::npos;)
        tour.replace(at, 9, (dir / "").string());
    Write("tour.txt", tour);
    // The maker's services are the reference service on loopback, so that the menu's bar shows. The run is
    // in real time, so the frames are paced to the SDK's start: the menu must be open when the script's
    // first tap comes. A small 16:9 window plays the same taps and draws faster.
    fs::path cert, key;
    ASSERT_TRUE(RefService::MakeTestCertificate(dir, &cert, &key));
    RefService::ReferenceService service;
    RefService::Options options;
    options.certFile = cert;
    options.keyFile = key;
    options.repliesDir = REFERENCE_REPLIES_DIR;
    ASSERT_TRUE(service.Start(options));
    setenv("MIRT_SERVICES_URL", service.origin().c_str(), 1);
    setenv("MIRT_CA_FILE", cert.c_str(), 1);
    setenv("SALON_URL_LOG", (dir / "urls.log").c_str(), 1);
    Outcome out = Run({"--headless", "--realtime", "--size", "640x360", "--data-dir", (dir / "data").string(),
                       "--resources", Resources().string(), "--script", (dir / "tour.txt").string()});
    unsetenv("MIRT_SERVICES_URL");
    unsetenv("MIRT_CA_FILE");
    unsetenv("SALON_URL_LOG");
    service.Stop();
    ASSERT_EQ(out.exitCode, 0) << out.err;
    const std::string cat = "Salon/Seat/Players/Cat";

    const json seated = ReadDump(dir / "02-salon-cat.json");
    EXPECT_TRUE(Object(seated, "Salon").value("activeSelf", false));
    EXPECT_TRUE(Object(seated, cat).value("activeSelf", false));
    EXPECT_FALSE(Object(seated, "Salon/Seat/Players/Dog").value("activeSelf", true));

    // The cat's strands against its first hairdo: some cut shorter, some in colour 1, and the hat on.
    const json dressed = ReadDump(dir / "06-dressed.json");
    const json hairdo = json::parse(ReadFile(Resources() / "Characters/Cat/Hairdo.json"), nullptr, false);
    ASSERT_TRUE(hairdo.contains("strands"));
    int cut = 0, coloured = 0;
    for (size_t i = 0; i < hairdo["strands"].size(); ++i) {
        const json hair = Component(
            Object(dressed, cat + "/Body/Head/Hair/Strand_" + std::to_string(i) + "/Lock"), "C_Hair");
        ASSERT_TRUE(hair.is_object()) << "strand " << i;
        cut += hair.value("m_yScaleHair", 0.0) < hairdo["strands"][i].value("length", 1.0) - 0.05;
        coloured += hair.value("m_idColor", -1) == 1;
    }
    EXPECT_GT(cut, 0) << "the scissors cut";
    EXPECT_GT(coloured, 0) << "the spray coloured";
    EXPECT_TRUE(Object(dressed, cat + "/Body/Head/Hats/Hat_3").is_object()) << "the hat sits on the cat";
    EXPECT_EQ(Component(Object(dressed, "Salon"), "C_MuveBG").is_object(), true);
    EXPECT_EQ(Component(Object(dressed, "GameMananger"), "C_Variable").value("m_idMuveTable", 0), -6);

    const json photo = ReadDump(dir / "07-photo.json");
    EXPECT_TRUE(Component(Object(photo, "Photo"), "C_Photo").value("m_photto", false));
    EXPECT_TRUE(Object(photo, "Photo/Frame").value("activeSelf", false));
    EXPECT_FALSE(Object(photo, "Salon/Seat").value("activeSelf", true))
        << "the frame shows the picture alone";

    const json back = ReadDump(dir / "08-menu-again.json");
    EXPECT_FALSE(Object(back, "Salon").value("activeSelf", true));
    EXPECT_TRUE(Object(back, "Menu/Icons").value("activeSelf", false));
    EXPECT_FALSE(Component(Object(back, "Photo"), "C_Photo").value("m_photto", true));
    EXPECT_FALSE(Object(back, "Photo/Frame").value("activeSelf", true));
    EXPECT_TRUE(Object(back, "Salon/Seat").value("activeSelf", false)) << "the salon is whole again";

    // The bar's tap opened the list with the service's five games, the bar resting under it.
    const std::string views = "mirtViews(Clone)/", list = views + "ViewsFullScreens/ViewGameList";
    const json listed = ReadDump(dir / "09-gamelist.json");
    EXPECT_TRUE(AnyObject(listed, list).value("activeInHierarchy", false)) << "the list is open";
    // The copies share one path; the dump lists each entry with its parts after it, in the entries' order.
    std::vector<std::string> titles;
    std::string entry;
    for (const json& o : Objects(listed, list + "/ScrollArea/Content/")) {
        const std::string path = o.value("path", "");
        if (Component(o, "GameTopListItem").is_object())
            entry = o.value("activeInHierarchy", false) ? path : "";
        else if (!entry.empty() && path == entry + "/Title")
            titles.push_back(Component(o, "TextMesh").value("text", ""));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Puddle Jumpers", "Bee Bakery", "Snail Mail",
                                                "Starhop Rocket", "Hoot Library"}));
    EXPECT_FALSE(Component(AnyObject(listed, views + "ViewGameTop"), "ViewGameTop").value("enabled", true));
    EXPECT_FALSE(Object(listed, "Salon").value("activeSelf", true)) << "no visit under the list";

    // Its close button brought the menu back with the bar, and nothing else opened.
    const json closed = ReadDump(dir / "10-menu-back.json");
    EXPECT_FALSE(AnyObject(closed, list).value("activeInHierarchy", true)) << "the list is closed";
    const json bar = AnyObject(closed, views + "ViewGameTop");
    EXPECT_TRUE(bar.value("activeInHierarchy", false));
    EXPECT_TRUE(Component(bar, "ViewGameTop").value("enabled", false));
    EXPECT_FALSE(AnyObject(closed, views + "ViewsFullScreens/ViewAppQuitTry").value("activeSelf", true));
    EXPECT_TRUE(Object(closed, "Menu/Icons").value("activeSelf", false));
    EXPECT_FALSE(Object(closed, "Salon").value("activeSelf", true));
    EXPECT_TRUE(Component(Object(closed, "GameMananger"), "C_Variable").value("m_clik", false))
        << "the game's own gate as it was";
    EXPECT_EQ(ReadFile(dir / "urls.log"), "") << "no store page opened";
    for (const char* shot :
         {"01-menu.png", "02-salon-cat.png", "03-shampoo.png", "04-scissors.png", "05-spray.png",
          "06-hat.png", "07-photo.png", "08-menu-again.png", "09-gamelist.png", "10-menu-back.png"})
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;
}

// The tour's steps in the menu after the visit (the bar's list opened and closed) do no harm without the
// maker's services, where there is no bar: no visit starts, nothing stays open over the menu, the game runs
// on. Played from the menu with the run clock following the frames.
TEST_F(RunTest, TheToursListStepsDoNothingInTheMenuWithoutTheServices) {
    const std::string tour = ReadFile(SALON_TOUR);
    const std::string mark = "dump out/tour/08-menu-again.json\n";
    const size_t at = tour.find(mark);
    ASSERT_NE(at, std::string::npos);
    std::string steps = "wait 300\n" + tour.substr(at + mark.size());
    for (size_t p = 0; (p = steps.find("out/tour/", p)) != std::string::npos;)
        steps.replace(p, 9, (dir / "").string());
    ASSERT_NE(steps.find("09-gamelist.json"), std::string::npos);
    Write("steps.txt", steps);
    setenv("MIRT_SERVICES_URL", "https://127.0.0.1:9", 1);
    setenv("SALON_URL_LOG", (dir / "urls.log").c_str(), 1);
    Outcome out = Run({"--headless", "--size", "640x360", "--data-dir", (dir / "data").string(),
                       "--resources", Resources().string(), "--script", (dir / "steps.txt").string()});
    unsetenv("MIRT_SERVICES_URL");
    unsetenv("SALON_URL_LOG");
    ASSERT_EQ(out.exitCode, 0) << out.err;
    const std::string views = "mirtViews(Clone)/";
    for (const char* name : {"09-gamelist.json", "10-menu-back.json"}) {
        SCOPED_TRACE(name);
        const json dump = ReadDump(dir / name);
        EXPECT_FALSE(AnyObject(dump, views + "ViewGameTop").value("activeInHierarchy", true)) << "no bar";
        EXPECT_FALSE(
            AnyObject(dump, views + "ViewsFullScreens/ViewGameList").value("activeInHierarchy", true));
        EXPECT_FALSE(Object(dump, "Salon").value("activeSelf", true)) << "no visit";
        EXPECT_TRUE(Object(dump, "Menu/Icons").value("activeSelf", false));
    }
    const json back = ReadDump(dir / "10-menu-back.json");
    EXPECT_FALSE(AnyObject(back, views + "ViewsFullScreens/ViewAppQuitTry").value("activeSelf", true))
        << "the quit prompt the close point opens is answered";
    EXPECT_TRUE(Component(Object(back, "GameMananger"), "C_Variable").value("m_clik", false));
    EXPECT_EQ(ReadFile(dir / "urls.log"), "");
}

// A headless run without --realtime repeats exactly, dump for dump, whatever the maker's services do: the
// seeded script taps the cat in the same frame of the menu, and everything the SDK is told meanwhile
// reaches the same frames, with the service up, refused, or taking connections and never answering.
TEST_F(RunTest, SeededHeadlessRunsRepeatDumpForDump) {
    fs::path cert, key;
    ASSERT_TRUE(RefService::MakeTestCertificate(dir, &cert, &key));
    RefService::ReferenceService service;
    RefService::Options options;
    options.certFile = cert;
    options.keyFile = key;
    options.repliesDir = REFERENCE_REPLIES_DIR;
    ASSERT_TRUE(service.Start(options));
    SdkTesting::StallingServer hanging(SdkTesting::StallingServer::Kind::NeverAnswers);
    ASSERT_NE(hanging.port(), 0);
    setenv("MIRT_CA_FILE", cert.c_str(), 1);
    const std::pair<const char*, std::string> services[] = {
        {"up", service.origin()},
        {"refused", "https://127.0.0.1:9"},
        {"hanging", "https://127.0.0.1:" + std::to_string(hanging.port())},
    };
    Write("script.txt", Place("wait 240\ntap 0.4055 0.794\nwait 150\ndump @/seated.json\n"));
    for (const auto& [what, origin] : services) {
        setenv("MIRT_SERVICES_URL", origin.c_str(), 1);
        std::vector<std::string> dumps;
        for (int run = 0; run < 3; ++run) {
            fs::remove_all(dir / "data");
            fs::remove(dir / "seated.json");
            Outcome out = Run({"--headless", "--size", "640x360", "--seed", "7", "--data-dir",
                               (dir / "data").string(), "--resources", Resources().string(), "--script",
                               (dir / "script.txt").string(), "--log", "error"});
            ASSERT_EQ(out.exitCode, 0) << what << "\n" << out.err;
            dumps.push_back(ReadFile(dir / "seated.json"));
            ASSERT_FALSE(dumps.back().empty()) << what;
            // Compared whole; a failure names the first line that differs (a dump is large to print).
            if (dumps.back() != dumps.front()) {
                std::istringstream a(dumps.front()), b(dumps.back());
                std::string lineA, lineB;
                int line = 1;
                while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB)
                    ++line;
                ADD_FAILURE() << what << ": run " << run << " differs from run 0 at line " << line << ": "
                              << lineA << " / " << lineB;
            }
        }
        const json seated = ReadDump(dir / "seated.json");
        EXPECT_TRUE(Object(seated, "Salon/Seat/Players/Cat").value("activeSelf", false)) << what;
    }
    unsetenv("MIRT_SERVICES_URL");
    unsetenv("MIRT_CA_FILE");
}
