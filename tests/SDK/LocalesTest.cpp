// The locale store: which languages are offered, which one starts active, and how texts are found.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/TextAsset.h"
#include "Engine/Platform/Application.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "SDK/Views/Locales.h"

using namespace Engine;
using Mirt::SDK::UI::Locales;
namespace fs = std::filesystem;

namespace {

// The key under which the store keeps the chosen language id; tests write it to stand for an
// earlier run.
constexpr const char* kKey = "mk_languageMirtCenter";

// A Resources folder of its own per case, with a table and flags written by the case.
class LocalesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("salon-locales-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "res/Mirt/Views/Languages/iconFlag");
        Runtime::ResetForTest();
        RuntimeSettings settings;
        settings.resources = dir_ / "res";
        settings.dataDir = dir_ / "data";
        ASSERT_TRUE(Runtime::Start(settings));
        Locales::mi_this = nullptr;
    }
    void TearDown() override {
        Runtime::ResetForTest();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Binary mode keeps the line ends as given, which matters because the store tells CR LF from a
    // bare line feed. The temporary stream closes at the end of the statement, so the file is
    // complete before Create reads it.
    void WriteTable(const std::string& text) {
        std::ofstream(dir_ / "res/Mirt/Views/Languages/Localelanguage.txt", std::ios::binary) << text;
    }
    // Two bare keys, then two categories; every text names its language.
    void WriteTableFor(const std::vector<int>& ids) {
        // For the ids 10 and 30 the header is label, key, 10, 30, and the first entry is an empty
        // cell, bare, bare-10, bare-30. The two music rows give the same texts under different
        // categories, so only the lookup key tells them apart.
        std::vector<std::string> rows(1, "label\tkey");
        for (int id : ids)
            rows[0] += "\t" + std::to_string(id);
        // A row begins with a tab, which leaves its label cell empty; a row with a label opens a
        // category whose name is put before the keys that follow.
        auto entry = [&](const std::string& key) {
            std::string row = "\t" + key;
            for (int id : ids)
                row += "\t" + key + "-" + std::to_string(id);
            rows.push_back(row);
        };
        entry("bare");
        entry("other");
        rows.push_back("Settings");
        entry("music");
        rows.push_back("Languages");
        entry("music");
        std::string text;
        // The separator goes before each row but the first, so the table ends without a line
        // break.
        for (size_t i = 0; i < rows.size(); ++i)
            text += (i ? "\r\n" : "") + rows[i];
        WriteTable(text);
    }
    // Each flag is a copy of the same picture. Only the file name matters, since the store takes
    // the language id from the digits it starts with, as in 10_English or plain 10.
    void WriteFlag(const std::string& name) {
        fs::copy_file(fs::path(SALON_TEST_FIXTURES) / "locales/flag.png",
                      dir_ / "res/Mirt/Views/Languages/iconFlag" / (name + ".png"));
    }
    // Keeps the store's own order, which the cases check too.
    static std::vector<int> AvailableIds() {
        std::vector<int> ids;
        for (const auto& [id, extra] : Locales::This()->languagesAvailable())
            ids.push_back(id);
        return ids;
    }

    fs::path dir_;
};

// One start of the store: the table's columns, the flags present, the device language and the
// saved choice go in; the active id, the offered ids and whether texts are found come out.
struct StartCase {
    const char* name;
    std::vector<int> header;
    std::vector<std::string> flags;
    SystemLanguage device;
    int saved;  // -1: first start
    int active;
    std::vector<int> available;  // in flag order
    bool texts;                  // false: no language is active
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalesStartTest : public LocalesTest, public ::testing::WithParamInterface<StartCase> {};

// The table, flags, device language and saved id are all in place before Create, because that is
// where the start language is picked. The picked id must also be saved, even on a first start.
TEST_P(LocalesStartTest, PicksAndSavesTheStartLanguage) {
    const StartCase& c = GetParam();
    WriteTableFor(c.header);
    for (const std::string& f : c.flags)
        WriteFlag(f);
    Application::SetSystemLanguageOverride(c.device);
    // A negative value leaves the key unwritten, which is how a first start looks to the store.
    if (c.saved >= 0) PlayerPrefs::SetInt(kKey, c.saved);

    Locales::Create();
    ASSERT_NE(Locales::This(), nullptr);
    EXPECT_EQ(AvailableIds(), c.available);
    EXPECT_EQ(Locales::This()->GetLanguage(), c.active);
    EXPECT_EQ(PlayerPrefs::GetInt(kKey, -1), c.active);

    const bool hasTexts = c.texts;
    const std::string suffix = "-" + std::to_string(c.active);
    EXPECT_EQ(Locales::This()->GetLocale("bare"), hasTexts ? "bare" + suffix : "bare");
    EXPECT_EQ(Locales::This()->GetLocale("Settingsmusic"), hasTexts ? "music" + suffix : "Settingsmusic");
    EXPECT_EQ(Locales::This()->GetLocale("Languagesmusic"), hasTexts ? "music" + suffix : "Languagesmusic");
    // The key music exists only inside categories, so without its category it comes back
    // unchanged, as does a key that is in no row.
    EXPECT_EQ(Locales::This()->GetLocale("music"), "music");
    EXPECT_EQ(Locales::This()->GetLocale("Settingsnothing"), "Settingsnothing");
}

// A language is offered only when it has both a column and a flag. A saved id that is still
// offered wins, then the device language, then 10: with 21 saved but gone from the table, the
// result is 10 although the device is Russian. In the last case 10 is reported and saved, but it
// is not offered, so keys come back as they are.
INSTANTIATE_TEST_SUITE_P(
    Starts, LocalesStartTest,
    ::testing::Values(
        StartCase{"DeviceLanguageWithFlag",
                  {30, 10, 14},
                  {"10_English", "30_Russian"},
                  SystemLanguage::Russian,
                  -1,
                  30,
                  {10, 30},
                  true},
        StartCase{"DeviceLanguageWithoutFlag",
                  {10, 14, 30},
                  {"10_English", "30_Russian"},
                  SystemLanguage::French,
                  -1,
                  10,
                  {10, 30},
                  true},
        StartCase{"DeviceLanguageWithoutColumn",
                  {10, 30},
                  {"10_English", "14_French", "30_Russian"},
                  SystemLanguage::French,
                  -1,
                  10,
                  {10, 30},
                  true},
        StartCase{"UnknownDeviceMeansEnglish",
                  {30, 10},
                  {"10_English", "30_Russian"},
                  SystemLanguage::Unknown,
                  -1,
                  10,
                  {10, 30},
                  true},
        StartCase{"SavedChoiceWins",
                  {10, 30, 14},
                  {"10_English", "14_French", "30_Russian"},
                  SystemLanguage::Russian,
                  14,
                  14,
                  {10, 14, 30},
                  true},
        StartCase{"SavedLanguageNoLongerInTable",
                  {10, 30},
                  {"10_English", "30_Russian"},
                  SystemLanguage::Russian,
                  21,
                  10,
                  {10, 30},
                  true},
        StartCase{"OneLanguageOnly", {10}, {"10"}, SystemLanguage::German, -1, 10, {10}, true},
        StartCase{"NoEnglishNoLanguage", {30}, {"30_Russian"}, SystemLanguage::French, -1, 10, {30}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalesTest, FirstOfTwoFlagsWithOneIdWins) {
    WriteTableFor({10, 30});
    WriteFlag("10_English");
    WriteFlag("30_a");
    WriteFlag("30_b");
    Locales::Create();
    EXPECT_EQ(AvailableIds(), (std::vector<int>{10, 30}));
    Sprite* flag = Locales::This()->GetLanguageFlag(30);
    ASSERT_NE(flag, nullptr);
    // The path shows which file was taken; the id alone could not tell 30_a from 30_b.
    EXPECT_EQ(flag->path(), "Mirt/Views/Languages/iconFlag/30_a");
    EXPECT_EQ(Locales::This()->languagesAvailable()[1].second.languageIndex(), 3);
    EXPECT_EQ(Locales::This()->GetLanguageFlag(14), nullptr);
}

// SetLanguageActive returns the language active after the call, so a refusal shows as the old id
// rather than as an error.
TEST_F(LocalesTest, OnlyAnAvailableLanguageBecomesActive) {
    WriteTableFor({10, 30, 14});
    WriteFlag("10_English");
    WriteFlag("30_Russian");
    Application::SetSystemLanguageOverride(SystemLanguage::English);
    Locales::Create();

    EXPECT_EQ(Locales::This()->SetLanguageActive(30), 30);
    EXPECT_EQ(Locales::This()->GetLocale("Settingsmusic"), "music-30");
    EXPECT_EQ(Locales::This()->GetLanguage(), 30);
    // French has a column but no flag; Italian has neither.
    for (int refused : {14, 21, -1}) {
        // A refused id must leave three things alone: the active language, the loaded texts and,
        // as checked after the loop, the saved id.
        EXPECT_EQ(Locales::This()->SetLanguageActive(refused), 30) << refused;
        EXPECT_EQ(Locales::This()->GetLocale("Settingsmusic"), "music-30") << refused;
    }
    EXPECT_EQ(PlayerPrefs::GetInt(kKey, -1), 30);

    // The saved id is read each time, and a second Create builds nothing new.
    PlayerPrefs::SetInt(kKey, 10);
    // GetLanguage follows the saved id while the loaded texts stay as they were. After the key is
    // set to 10 by hand it answers 10, yet bare still gives bare-30 below, so changing the key
    // alone does not switch the language.
    EXPECT_EQ(Locales::This()->GetLanguage(), 10);
    auto* first = Locales::This();
    Locales::Create();
    EXPECT_EQ(Locales::This(), first);
    EXPECT_EQ(Locales::This()->GetLocale("bare"), "bare-30");
}

TEST_F(LocalesTest, ChoiceSurvivesARestart) {
    WriteTableFor({10, 30});
    WriteFlag("10_English");
    WriteFlag("30_Russian");
    Application::SetSystemLanguageOverride(SystemLanguage::English);
    Locales::Create();
    Locales::This()->SetLanguageActive(30);
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(dir_ / "data"));
    // Deleting the store and clearing its pointer makes the next Create load everything again, as
    // a new process would. The device is English, so getting 30 back can only come from the saved
    // choice.
    delete Locales::This();
    Locales::mi_this = nullptr;
    Locales::Create();
    EXPECT_EQ(Locales::This()->GetLanguage(), 30);
    EXPECT_EQ(Locales::This()->GetLocale("other"), "other-30");
}

// In this header only the cells 10 and 30 are ids, in columns 2 and 4; the x between them is
// skipped without shifting the later column. Of the two rows named good the first is kept, and the
// row with no texts answers with its own key.
TEST_F(LocalesTest, BrokenTablesAndFlagsKeepWhatIsReadable) {
    // Line-feed rows, a short row, a repeated key, an empty row at the end, a header that is no id,
    // a flag without an id.
    WriteTable(
        "a\tb\t10\tx\t30\n\tshort\n\tgood\tgood-10\t?\tgood-30\n\tgood\tagain\t?\tagain\nCat\n"
        "\tkey\tkey-10\t?\tkey-30\n");
    WriteFlag("10_English");
    WriteFlag("30_Russian");
    WriteFlag("flag");
    // The store reads this key as a number, so a text there counts as no saved choice and the
    // device language decides, giving 30.
    PlayerPrefs::SetString(kKey, "Russian");  // a stored value of the wrong kind
    Application::SetSystemLanguageOverride(SystemLanguage::Russian);

    ::testing::internal::CaptureStderr();
    Locales::Create();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(AvailableIds(), (std::vector<int>{10, 30}));
    EXPECT_EQ(Locales::This()->GetLanguage(), 30);
    EXPECT_EQ(Locales::This()->GetLocale("good"), "good-30");
    EXPECT_EQ(Locales::This()->GetLocale("Catkey"), "key-30");
    EXPECT_EQ(Locales::This()->GetLocale("short"), "short");
    // Each fault must be named in the log. The message is streamed with the whole log so that a
    // failure shows what was said instead.
    for (const char* said : {"no CR LF", "is no language id", "occurs twice", "\"flag\""})
        EXPECT_NE(log.find(said), std::string::npos) << said << "\n" << log;
}

// A flag without a table offers nothing. GetLanguage still answers 10, and lookups return the key.
TEST_F(LocalesTest, MissingTableLeavesEveryKeyAsItIs) {
    WriteFlag("10_English");
    ::testing::internal::CaptureStderr();
    Locales::Create();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Locales::This()->languagesAvailable().empty());
    EXPECT_EQ(Locales::This()->GetLanguage(), 10);
    EXPECT_EQ(Locales::This()->GetLocale("SettingsHSettings"), "SettingsHSettings");
    EXPECT_NE(log.find("Locales: no table"), std::string::npos) << log;
}

// The shipped table and flags: every language of the header is offered, and every text the views look up
// is there in each of them.
TEST_F(LocalesTest, ShippedTableHasEveryKeyInEveryLanguage) {
    // Replaces the case's own folder with the shipped one, while the saved language stays in the
    // temporary folder that SetUp opened.
    Resources::SetRoot(SALON_RESOURCES_DIR);
    auto* table = Resources::Load<TextAsset>(Locales::_TABLE_PATH);
    ASSERT_NE(table, nullptr);
    const std::string& text = table->text();
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n') << "the table ends without a line break";
    std::string header = text.substr(0, text.find("\r\n"));
    std::vector<int> ids;
    std::istringstream cells(header);
    std::string cell;
    // The first two cells are the label and the key, so ids start at column 2. A heading that does
    // not begin with a number makes stoi throw, which fails the test.
    for (int column = 0; std::getline(cells, cell, '\t'); ++column)
        if (column >= 2) ids.push_back(std::stoi(cell));
    ASSERT_FALSE(ids.empty());

    // Category and name are joined without a separator, as the lookup expects: Settings and HLegal
    // become SettingsHLegal. A key newly used by a view needs an entry here to be covered.
    const std::map<std::string, std::vector<std::string>> keys = {
        {"ParentControl", {"title1", "title2"}},
        {"AppQuitTry", {"title1", "title2", "butQuit", "butLaiter"}},
        {"Settings", {"HSettings", "HLegal", "HSupport"}},
        {"SettingsMain", {"music", "sound", "language", "moreGames", "site", "rateNow"}},
        {"SettingsLegal", {"privacyPolicy", "termsOfUse"}},
        {"SettingsSupport", {"supportSendIdea", "supportSendError"}},
        {"Legal", {"linkToSite"}},
        {"GameList", {"itemButInstall"}},
        {"GameTop", {"ourGames"}},
    };
    std::vector<std::string> wanted = {"LanguageslanChoose"};
    // Each language needs its own name in every language, so the id 10 adds Languageslan10.
    for (int id : ids)
        wanted.push_back("Languageslan" + std::to_string(id));
    for (const auto& [category, names] : keys)
        for (const std::string& name : names)
            wanted.push_back(category + name);

    ::testing::internal::CaptureStderr();
    Locales::Create();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("Locales:"), std::string::npos) << log;
    std::vector<int> available = AvailableIds();
    // Compared as sets because the offered languages come in flag order, which need not be the
    // order of the columns.
    EXPECT_EQ(std::set<int>(available.begin(), available.end()), std::set<int>(ids.begin(), ids.end()));
    for (int id : available) {
        // Must stop here on a refusal: the lookups below would otherwise read the previous
        // language's texts and report them under this id.
        ASSERT_EQ(Locales::This()->SetLanguageActive(id), id);
        for (const std::string& key : wanted) {
            std::string found = Locales::This()->GetLocale(key);
            // A missing text comes back as its key, so a result equal to the key counts as missing
            // just like an empty one.
            EXPECT_FALSE(found.empty() || found == key) << key << " in language " << id;
        }
    }
}

}  // namespace
