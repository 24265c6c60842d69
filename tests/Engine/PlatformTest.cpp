/*
 * Checks how the engine maps locale names to languages, reads the locale variables, opens URLs,
 * picks a data directory, reports device facts and stores frame rate, sleep timeout and screen
 * size. Most cases sit in tables whose loop puts the row's input in a scoped trace, so a failing
 * expectation names its row and the remaining rows still run. The environment, the application
 * settings and the screen size are shared by the whole process, so tests that change them save the
 * old values first and restore them at the end, through guard objects, fixtures or plain locals.
 * URL tests watch the effect from outside, through a log file or a small script found on PATH,
 * each in a temporary directory of its own.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <cctype>
#include <sstream>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/SystemLanguage.h"

namespace fs = std::filesystem;
using Engine::Application;
using Engine::Screen;
using Engine::SystemLanguage;
using L = Engine::SystemLanguage;

namespace {

// Saves the named variables and puts them back, so one test's environment never leaks into another.
class EnvGuard {
public:
    // Each value is copied into a string at once, because the pointer getenv returns may stop
    // being valid when the variable is changed later. An empty optional records that the variable
    // was unset, which is different from being set to an empty string.
    explicit EnvGuard(std::vector<std::string> names) {
        for (auto& name : names) {
            const char* value = std::getenv(name.c_str());
            saved_.emplace_back(std::move(name), value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Goes through Set with nullptr for variables that did not exist before, so they are removed
    // again instead of being left behind as empty strings.
    ~EnvGuard() {
        for (const auto& [name, value] : saved_)
            Set(name.c_str(), value ? value->c_str() : nullptr);
    }
    // nullptr unsets.
    static void Set(const char* name, const char* value) {
        // Tests the pointer, not the text: "" sets the variable to an empty value. The tables
        // below rely on the difference between empty and unset.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A file that cannot be opened gives an empty vector, since the first getline fails. Callers
// therefore see a missing file as a failed comparison, not as an exception.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Owns a uniquely named directory for the lifetime of the object. If it could not be created,
// path() stays empty, and users have to check that before building file names from it.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string holds the real name only after the call succeeds.
        std::string pattern = (fs::temp_directory_path() / "salon-platform-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload reports file system failures through its argument. The throwing
        // one could end the process from inside a destructor.
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

// ---- locale names -> language

TEST(LanguageFromLocale, MapsPosixAndBcp47Names) {
    // The older codes iw, in and mo must give the same results as he, id and ro. For Chinese,
    // zh-Hans-HK is simplified although zh_HK alone is traditional, and zh_US stays plain Chinese
    // because that region says nothing about the script. zh-yue-HK still ends up traditional with
    // a further subtag before the region. A colon-separated list such as de:en is rejected here;
    // lists are accepted only through the LANGUAGE variable, tested further down.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"en_US.UTF-8", L::English},
        {"EN_gb", L::English},
        {"de", L::German},
        {"de_AT.ISO-8859-1", L::German},
        {"pt-BR", L::Portuguese},
        {"pt_PT", L::Portuguese},
        {"es-419", L::Spanish},
        {"ca_ES@valencia", L::Catalan},
        {"uk_UA.UTF-8", L::Ukrainian},
        {"hi_IN", L::Hindi},
        {"he_IL", L::Hebrew},
        {"iw", L::Hebrew},
        {"id_ID", L::Indonesian},
        {"in", L::Indonesian},
        {"mo", L::Romanian},
        // Chinese: script wins over region; no hint at all stays plain Chinese.
        {"zh", L::Chinese},
        {"ZH", L::Chinese},
        {"zh_US", L::Chinese},
        {"zh_CN", L::ChineseSimplified},
        {"zh_CN.GB18030", L::ChineseSimplified},
        {"zh_SG", L::ChineseSimplified},
        {"zh-Hans", L::ChineseSimplified},
        {"zh-Hans-HK", L::ChineseSimplified},
        {"zh_TW", L::ChineseTraditional},
        {"zh_TW.Big5", L::ChineseTraditional},
        {"zh_HK", L::ChineseTraditional},
        {"zh_MO", L::ChineseTraditional},
        {"zh-Hant", L::ChineseTraditional},
        {"zh-Hant-CN", L::ChineseTraditional},
        {"zh-yue-HK", L::ChineseTraditional},
        {"nb_NO.UTF-8", L::Norwegian},
        {"nn_NO", L::Norwegian},
        {"no", L::Norwegian},
        {"sr_RS@latin", L::SerboCroatian},
        {"hr_HR", L::SerboCroatian},
        {"bs", L::SerboCroatian},
        // Well-formed but not a language the enumeration has.
        {"fil_PH", L::Unknown},
        {"und", L::Unknown},
        // No language at all.
        {"C", L::Unknown},
        {"C.UTF-8", L::Unknown},
        {"POSIX", L::Unknown},
        {"", L::Unknown},
        // Garbage.
        {"english", L::Unknown},
        {"e", L::Unknown},
        {"12_US", L::Unknown},
        {"en__US", L::Unknown},
        {"en_", L::Unknown},
        {"en US", L::Unknown},
        {"de:en", L::Unknown},
        {".UTF-8", L::Unknown},
        {"@euro", L::Unknown},
    };
    for (const auto& [locale, expected] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(Engine::LanguageFromLocale(locale), expected);
    }
}

// Stored values and data files use the numbers, logs and --language use the names; both must match Unity.
TEST(SystemLanguageNames, NumbersAndNamesFollowUnity) {
    // Row order matters: the loop compares each enumerator with a running counter from 0, so
    // Afrikaans must be 0 and Unknown, the last row, 43. A new language belongs at the position of
    // its number, or the rows after it fail.
    const std::pair<SystemLanguage, const char*> cases[] = {
        {L::Afrikaans, "Afrikaans"},
        {L::Arabic, "Arabic"},
        {L::Basque, "Basque"},
        {L::Belarusian, "Belarusian"},
        {L::Bulgarian, "Bulgarian"},
        {L::Catalan, "Catalan"},
        {L::Chinese, "Chinese"},
        {L::Czech, "Czech"},
        {L::Danish, "Danish"},
        {L::Dutch, "Dutch"},
        {L::English, "English"},
        {L::Estonian, "Estonian"},
        {L::Faroese, "Faroese"},
        {L::Finnish, "Finnish"},
        {L::French, "French"},
        {L::German, "German"},
        {L::Greek, "Greek"},
        {L::Hebrew, "Hebrew"},
        {L::Hungarian, "Hungarian"},
        {L::Icelandic, "Icelandic"},
        {L::Indonesian, "Indonesian"},
        {L::Italian, "Italian"},
        {L::Japanese, "Japanese"},
        {L::Korean, "Korean"},
        {L::Latvian, "Latvian"},
        {L::Lithuanian, "Lithuanian"},
        {L::Norwegian, "Norwegian"},
        {L::Polish, "Polish"},
        {L::Portuguese, "Portuguese"},
        {L::Romanian, "Romanian"},
        {L::Russian, "Russian"},
        {L::SerboCroatian, "SerboCroatian"},
        {L::Slovak, "Slovak"},
        {L::Slovenian, "Slovenian"},
        {L::Spanish, "Spanish"},
        {L::Swedish, "Swedish"},
        {L::Thai, "Thai"},
        {L::Turkish, "Turkish"},
        {L::Ukrainian, "Ukrainian"},
        {L::Vietnamese, "Vietnamese"},
        {L::ChineseSimplified, "ChineseSimplified"},
        {L::ChineseTraditional, "ChineseTraditional"},
        {L::Hindi, "Hindi"},
        {L::Unknown, "Unknown"},
    };
    int number = 0;
    for (const auto& [language, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(static_cast<int>(language), number++);
        EXPECT_EQ(Engine::LanguageName(language), name);
        // Names must survive the round trip, and that includes "Unknown", which parses to a real
        // value and not to nullopt.
        EXPECT_EQ(Engine::ParseLanguageSetting(name), language);
    }
    // One number beyond the last enumerator and one below the first: a bad stored value must yield
    // a printable name instead of reading outside a table.
    EXPECT_EQ(Engine::LanguageName(static_cast<SystemLanguage>(99)), "Unknown");
    EXPECT_EQ(Engine::LanguageName(static_cast<SystemLanguage>(-1)), "Unknown");
}

TEST(SystemLanguageNames, LanguageSettingTakesNamesOrLocales) {
    // nullopt means the setting was not understood, while L::Unknown is returned only when asked
    // for by name. So fil and C, which LanguageFromLocale turns into Unknown, count as not
    // understood here.
    const std::pair<const char*, std::optional<SystemLanguage>> cases[] = {
        {"german", L::German},   {"CHINESETRADITIONAL", L::ChineseTraditional},
        {"de_DE", L::German},    {"zh-TW", L::ChineseTraditional},
        {"Unknown", L::Unknown}, {"Klingon", std::nullopt},
        {"fil", std::nullopt},   {"C", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Engine::ParseLanguageSetting(value), expected);
    }
}

// ---- the environment's locale variables

class LanguageEnvTest : public ::testing::Test {
protected:
    // Clears whatever the developer's shell has set, so a test starts with no locale variables.
    // The guard is a member and is constructed before SetUp runs, so it has already saved the
    // originals.
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            unsetenv(name);
    }
    EnvGuard guard_{{"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}};
};

// The order is LC_ALL, LC_MESSAGES, LANG, then LANGUAGE. C, POSIX and empty values name no
// language and are passed over: with LC_ALL=C and LANG=es_ES.UTF-8 the answer is Spanish. LANGUAGE
// comes last, unlike in GNU gettext, so ko_KR.UTF-8 in LANG beats de there. Within its list, the
// empty entry in ":sv:en" is skipped and gives Swedish, but a leading C ends the search, so "C:de"
// gives Unknown.
TEST_F(LanguageEnvTest, FirstVariableNamingALanguageDecides) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, L::Unknown},
        {nullptr, nullptr, "de_DE.UTF-8", nullptr, L::German},
        {"fr_FR.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8", "it", L::French},
        {nullptr, "de_DE.UTF-8", "es_ES.UTF-8", "it", L::German},
        {"C", nullptr, "es_ES.UTF-8", nullptr, L::Spanish},
        {"POSIX", "C.UTF-8", "it_IT.UTF-8", nullptr, L::Italian},
        {"", nullptr, "ja_JP.UTF-8", nullptr, L::Japanese},
        {nullptr, nullptr, "ko_KR.UTF-8", "de", L::Korean},
        {nullptr, nullptr, "C", "pt_BR:en", L::Portuguese},
        {nullptr, nullptr, nullptr, ":sv:en", L::Swedish},
        {"C", "C", "C", nullptr, L::Unknown},
        {nullptr, nullptr, nullptr, "C:de", L::Unknown},
        // A real locale for a language outside the enumeration still decides.
        {nullptr, nullptr, "fil_PH.UTF-8", "en", L::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
                                        << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)")
                                        << " LANG=" << (c.lang ? c.lang : "(unset)")
                                        << " LANGUAGE=" << (c.language ? c.language : "(unset)"));
        // All four variables are written for each row, with nullptr removing one, so nothing from
        // the previous row remains.
        EnvGuard::Set("LC_ALL", c.lcAll);
        EnvGuard::Set("LC_MESSAGES", c.lcMessages);
        EnvGuard::Set("LANG", c.lang);
        EnvGuard::Set("LANGUAGE", c.language);
        EXPECT_EQ(Engine::DetectSystemLanguage(), c.expected);
    }
}

// The language seen before the override is what must come back after clearing, so it is read
// first. The middle check does not abort on failure, so the override is cleared in any case and
// cannot reach later tests.
TEST_F(LanguageEnvTest, OverrideWinsUntilCleared) {
    setenv("LANG", "de_DE.UTF-8", 1);
    const SystemLanguage detected = Application::systemLanguage();
    Application::SetSystemLanguageOverride(L::Japanese);
    EXPECT_EQ(Application::systemLanguage(), L::Japanese);
    Application::ClearSystemLanguageOverride();
    EXPECT_EQ(Application::systemLanguage(), detected);
}

// ---- opening URLs

class OpenUrlTest : public ::testing::Test {
protected:
    // A failed assertion here makes googletest skip the test body, so no test works with an empty
    // directory path. The log is only named, not created: its later existence proves that a URL
    // was written.
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        log_ = dir_.path() / "urls.txt";
        setenv("SALON_URL_LOG", log_.c_str(), 1);
    }
    // PATH is saved here too, because the opener test replaces it.
    EnvGuard guard_{{"SALON_URL_LOG", "PATH"}};
    TempDir dir_;
    fs::path log_;
};

TEST_F(OpenUrlTest, AllowedSchemesAreLoggedInOrder) {
    const std::vector<std::string> urls = {
        "https://example.com/path?q=1#top",
        "http://localhost:8080",
        "HTTPS://EXAMPLE.COM",
        "mailto:help@example.com?subject=Salon",
        "market://details?id=com.mirt.salon",
    };
    for (const auto& url : urls)
        Application::OpenURL(url);
    EXPECT_EQ(ReadLines(log_), urls);
}

TEST_F(OpenUrlTest, OtherUrlsAreRefused) {
    const char* urls[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript:alert(document.cookie)",
        "ftp://example.com/",
        "intent://scan#Intent;end",
        "example.com",
        ":https://example.com",
        "",
        "https:",
        "http://",
        "https:///etc/passwd",
        "mailto:",
        "market:",
        " https://example.com",
        "https://example.com/ --help",
        "https://example.com/\nfile:///etc/passwd",
        "https://example.com/\x7f",
    };
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        Application::OpenURL(url);
        // Checked after each URL, so the first failing trace names the one that got through; the
        // log then stays, and later rows fail as well.
        EXPECT_FALSE(fs::exists(log_));
    }
}

// Without the log the opener is started directly; a stand-in opener on PATH records what it was given.
TEST_F(OpenUrlTest, OpenerGetsTheUrlAsOneUninterpretedArgument) {
    const fs::path opener = dir_.path() / "xdg-open";
    const fs::path args = dir_.path() / "args";
    const fs::path injected = dir_.path() / "injected";
    {
        // The inner block closes the stream before the script is started. Linux refuses to execute
        // a file that is still open for writing, and unflushed text would be missing.
        std::ofstream script(opener);
        // Writes the argument count and the first argument to a .tmp file, then renames it. The
        // rename makes the finished file appear in one step, so the wait below cannot read it half
        // written.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << args.string() << ".tmp' && mv '"
               << args.string() << ".tmp' '" << args.string() << "'\n";
    }
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
    unsetenv("SALON_URL_LOG");
    setenv("PATH", (dir_.path().string() + ":/usr/bin:/bin").c_str(), 1);

    // Breaks out of both double and single quoting, should anything build a command line from it.
    const std::string url = "https://example.com/?q='$(touch${IFS}" + injected.string() + ")';`id`|x&y";
    // The URL uses ${IFS} where a shell command would need a space, because a URL containing a
    // real space is refused. If a shell did interpret the text, touch would create the injected
    // file.
    Application::OpenURL(url);

    // Bounded wait for the child; the test checks what it wrote, never how fast.
    for (int i = 0; i < 2000 && !fs::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Expects a count of 1 followed by the unchanged URL; splitting at & or | would alter one of
    // them. If the opener never ran, the wait gives up after 2000 rounds of 10 ms, about 20
    // seconds, and the empty result fails the comparison.
    EXPECT_EQ(ReadLines(args), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(fs::exists(injected));
}

// ---- where data lives

TEST(DefaultDataDir, FollowsXdgThenHomeThenWorkingDirectory) {
    EnvGuard guard({"XDG_DATA_HOME", "HOME"});
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // Only absolute paths count: an empty or relative XDG_DATA_HOME falls through to HOME, and an
    // empty or relative HOME to the working directory. Paths are compared piece by piece without
    // normalizing, so the leading "./" is part of the expected result.
    const Case cases[] = {
        {"/data/xdg", "/home/kid", "/data/xdg/salon"},
        {nullptr, "/home/kid", "/home/kid/.local/share/salon"},
        {"", "/home/kid", "/home/kid/.local/share/salon"},
        {"relative/xdg", "/home/kid", "/home/kid/.local/share/salon"},
        {nullptr, nullptr, "./salon-data"},
        {nullptr, "", "./salon-data"},
        {"relative/xdg", "relative/home", "./salon-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)")
                                        << " HOME=" << (c.home ? c.home : "(unset)"));
        EnvGuard::Set("XDG_DATA_HOME", c.xdg);
        EnvGuard::Set("HOME", c.home);
        EXPECT_EQ(Application::DefaultDataDir(), c.expected);
    }
}

// ---- device facts and settings

TEST(DeviceFacts, AreWellFormed) {
    EXPECT_FALSE(Application::deviceName().empty());
    const std::string model = Application::deviceModel();
    // Has to stop the test on failure, since front() and back() below are undefined for an empty
    // string.
    ASSERT_FALSE(model.empty());
    // The cast is needed because isspace is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    EXPECT_FALSE(std::isspace(static_cast<unsigned char>(model.front())) ||
                 std::isspace(static_cast<unsigned char>(model.back())))
        << "'" << model << "' is not trimmed";
    // "Linux <version> <machine>": three words, the version made of digits and dots.
    const std::string os = Application::operatingSystem();
    std::istringstream words(os);
    std::string system, version, machine, extra;
    words >> system >> version >> machine;
    EXPECT_EQ(system, "Linux") << os;
    // A kernel release such as 6.8.0-45-generic would fail at the hyphen; only its leading 6.8.0
    // fits.
    EXPECT_TRUE(!version.empty() && std::isdigit(static_cast<unsigned char>(version[0])) &&
                version.find_first_not_of("0123456789.") == std::string::npos)
        << os;
    EXPECT_FALSE(machine.empty()) << os;
    // The fourth read has to fail, which rules out further words.
    EXPECT_FALSE(words >> extra) << os;
}

TEST(ApplicationSettings, OutOfRangeValuesFallBackToDefaults) {
    const int savedRate = Application::targetFrameRate;
    const int savedTimeout = Application::sleepTimeout;
    // Positive rates are kept; zero and negative ones become -1, the default.
    const std::pair<int, int> rates[] = {{60, 60}, {-1, -1}, {0, -1}, {-30, -1}};
    for (const auto& [value, expected] : rates) {
        SCOPED_TRACE(value);
        Application::SetTargetFrameRate(value);
        EXPECT_EQ(Application::targetFrameRate, expected);
    }
    struct Timeout {
        int value;
        int expected;
        bool awake;
    };
    // Zero and unlisted negative values fall back to -2, the system setting, and not to -1. A bad
    // value therefore never keeps the screen awake; only NeverSleep does.
    const Timeout timeouts[] = {
        {Engine::SleepTimeout::NeverSleep, -1, true},
        {Engine::SleepTimeout::SystemSetting, -2, false},
        {30, 30, false},
        {0, -2, false},
        {-7, -2, false},
    };
    for (const Timeout& t : timeouts) {
        SCOPED_TRACE(t.value);
        Application::SetSleepTimeout(t.value);
        EXPECT_EQ(Application::sleepTimeout, t.expected);
        EXPECT_EQ(Application::screenKeptAwake(), t.awake);
    }
    // Writes the fields directly to put back exactly what was there, as the setters could replace
    // an out-of-range value with a default.
    Application::targetFrameRate = savedRate;
    Application::sleepTimeout = savedTimeout;
}

// ---- screen

class ScreenTest : public ::testing::Test {
protected:
    // The size is shared by the process, so it is saved here and put back in TearDown, which
    // googletest also runs after a failed test.
    void SetUp() override { saved_ = {Screen::width(), Screen::height()}; }
    void TearDown() override { Screen::SetSize(saved_.first, saved_.second); }
    std::pair<int, int> saved_;
};

TEST_F(ScreenTest, LandscapeUnlessTallerThanWide) {
    struct Case {
        int w, h, orientation;
    };
    // A square counts as landscape, so portrait needs a height strictly greater than the width;
    // 1x2 checks this at the smallest scale.
    const Case cases[] = {
        {1280, 720, Engine::ScreenOrientation::LandscapeLeft},
        {720, 1280, Engine::ScreenOrientation::Portrait},
        {800, 800, Engine::ScreenOrientation::LandscapeLeft},
        {1, 2, Engine::ScreenOrientation::Portrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::SetSize(c.w, c.h);
        EXPECT_EQ(Screen::width(), c.w);
        EXPECT_EQ(Screen::height(), c.h);
        EXPECT_EQ(Screen::orientation(), c.orientation);
    }
}

TEST_F(ScreenTest, EmptySizesKeepThePreviousOne) {
    // Starts from a portrait size so that a partly applied update shows up: taking only the width
    // or height from 100x0 or 0x100 would change one of the numbers. One dimension of zero or less
    // must discard both.
    Screen::SetSize(600, 900);
    for (const auto& [w, h] : {std::pair{0, 100}, std::pair{100, 0}, std::pair{-5, -5}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Screen::SetSize(w, h);
        EXPECT_EQ(Screen::width(), 600);
        EXPECT_EQ(Screen::height(), 900);
        EXPECT_EQ(Screen::orientation(), Engine::ScreenOrientation::Portrait);
    }
}
