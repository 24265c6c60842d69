#include "Engine/Storage/PlayerPrefs.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "Engine/Core/Log.h"

namespace fs = std::filesystem;
using Engine::PlayerPrefs;
using Engine::Str;

namespace {

using Value = std::variant<int, float, std::string>;

// Picks the setter from the variant's active type, so one table of cases can mix types. The last
// branch relies on string being the only type left; a fourth type in Value would make std::get
// throw there.
void Set(const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        PlayerPrefs::SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        PlayerPrefs::SetFloat(key, *f);
    } else {
        PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
}

// The key holds exactly `value` (bit for bit for floats) and the getters of the other types answer their
// defaults. The defaults differ from every value the tests store.
void ExpectHolds(const std::string& key, const Value& value) {
    SCOPED_TRACE("key '" + key + "'");
    constexpr int kIntDefault = -7;
    constexpr float kFloatDefault = -7.25f;
    const std::string kStringDefault = "(default)";
    EXPECT_TRUE(PlayerPrefs::HasKey(key));

    // get_if answers null unless its type is the active one, so exactly one of the three pointers
    // is set. For a stored int 5 the getters must answer 5, -7.25f and "(default)".
    const int* i = std::get_if<int>(&value);
    EXPECT_EQ(PlayerPrefs::GetInt(key, kIntDefault), i ? *i : kIntDefault);
    const float* f = std::get_if<float>(&value);
    // Comparing with == would fail for NaN, which never equals itself, and would accept 0.0f in
    // place of -0.0f.
    EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat(key, kFloatDefault)),
              std::bit_cast<uint32_t>(f ? *f : kFloatDefault));
    const std::string* s = std::get_if<std::string>(&value);
    EXPECT_EQ(PlayerPrefs::GetString(key, kStringDefault), s ? *s : kStringDefault);
}

// Replaces the whole file. The stream closes on return, so the bytes are in place before the
// caller opens the store.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string, so callers that must tell missing from
// empty check for existence first, as StoreFiles does.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// += appends to the file name itself, giving "prefs.sqlite3-wal", where / would add a path
// component. The path is taken by value, so the caller's stays unchanged.
fs::path WithSuffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

// Direct access to the file, to plant rows the store did not write and to see what it wrote.
class RawDatabase {
public:
    // sqlite3_open creates a missing file but not its directory, so a test that plants rows before
    // the store was ever opened has to create the directory first.
    explicit RawDatabase(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    ~RawDatabase() { sqlite3_close(db_); }
    // A copy would close the same handle a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    // The first column of the first row, as text.
    std::string Answer(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string answer;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            answer = text ? text : "";
        }
        sqlite3_finalize(statement);
        return answer;
    }
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT key FROM prefs ORDER BY key", -1, &statement, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return keys;
    }

private:
    sqlite3* db_ = nullptr;
};

// The store's table as it is on disk; planting rows depends on it.
constexpr const char* kTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// Runs `body` in a forked child that ends with _exit(body's answer), so nothing the child did is flushed
// or saved on the way out. The store must be closed in the parent.
void RunInChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // A failed expectation inside the child would be recorded only in the child's copy of memory,
    // so the body reports through its exit code and 0 is the one answer that passes.
    if (pid == 0) _exit(body());
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A fresh temporary directory per test; the data directory inside it does not exist yet, so every Open
// also has to create it.
class PrefsDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why the pattern is a writable string and
        // root_ is taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        data_ = root_ / "data" / "player";
    }
    // Runs after a failed assertion too, so a store left open by an early return does not reach
    // the next test. The error_code overload keeps a failed cleanup from throwing.
    void TearDown() override {
        PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // After Close the getters can answer only from what the next Open loads. Close also writes
    // pending changes, so the forked children are what tells saved from merely closed.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(data_));
    }
    fs::path File() const { return data_ / "prefs.sqlite3"; }

    fs::path root_;
    fs::path data_;
};

// For tests that start from an open, empty store. Tests that plant files first, or expect Open to
// fail, use PrefsDirTest directly.
class PlayerPrefsTest : public PrefsDirTest {
protected:
    void SetUp() override {
        PrefsDirTest::SetUp();
        // A fatal assertion returns only from the function it stands in, so the base SetUp's
        // failure has to be checked here before data_ is used.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(PlayerPrefs::Open(data_));
    }
};

TEST_F(PlayerPrefsTest, ValuesKeepTheirTypeInMemoryAndAcrossReopen) {
    // Strings containing a NUL are built with an explicit length, since the plain constructor
    // would stop at it: "nul\0key" is 3 + 1 + 3 = 7 bytes. The whole float 3.0f must come back as
    // a float and not as an int.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"int.zero", 0},
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"float.half", 1.5f},
        {"float.whole", 3.0f},
        {"float.negative-zero", -0.0f},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", FLT_MAX},
        {"float.infinity", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"string.empty", std::string()},
        {"string.unicode", std::string("Haarschnitt \u2702 \U0001F487")},
        {"string.nul", std::string("a\0b", 3)},
        {"string.sql", std::string("x'); DROP TABLE prefs; --")},
        {"string.long", std::string(100000, 'h')},
        {"", 42},
        {"key with 'quotes'; and \u2702", std::string("v")},
        {std::string("nul\0key", 7), 5},
    };
    // All keys are set before any is checked, so a write that lands on another key shows up as
    // well.
    for (const auto& [key, value] : cases)
        Set(key, value);
    {
        SCOPED_TRACE("in memory");
        for (const auto& [key, value] : cases)
            ExpectHolds(key, value);
    }
    PlayerPrefs::Save();
    Reopen();
    SCOPED_TRACE("after reopen");
    for (const auto& [key, value] : cases)
        ExpectHolds(key, value);
}

TEST_F(PlayerPrefsTest, MissingKeyAnswersTheDefault) {
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheValue) {
    // 0.0f and -0.0f compare equal, so a store that skipped unchanged values with == would lose
    // the second write; ExpectHolds sees the differing sign bit.
    const std::vector<std::pair<Value, Value>> cases = {
        {1, 2.5f}, {2.5f, std::string("x")}, {std::string("x"), 3}, {1, 2}, {0.0f, -0.0f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string key = "k" + std::to_string(i);
        Set(key, cases[i].first);
        Set(key, cases[i].second);
        ExpectHolds(key, cases[i].second);
    }
    PlayerPrefs::Save();
    Reopen();
    for (size_t i = 0; i < cases.size(); ++i)
        ExpectHolds("k" + std::to_string(i), cases[i].second);
}

TEST_F(PlayerPrefsTest, DeleteKeyRemovesOnlyThatKey) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Save();

    // Both keys are already in the file, so the deletes have to reach it at the next Save and not
    // just change memory.
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("c");
    PlayerPrefs::SetString("c", "back");  // deleted and set again before one Save
    // Deleting an absent key must leave the others alone.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);

    PlayerPrefs::Save();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ExpectHolds("b", 2);
    ExpectHolds("c", std::string("back"));
}

TEST_F(PlayerPrefsTest, DeleteAllRemovesSavedAndUnsavedKeys) {
    PlayerPrefs::SetInt("saved", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("unsaved", 2);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("saved"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    // Set after DeleteAll but before the Save, so the clearing has to come first when both are
    // written, or this key would vanish too.
    PlayerPrefs::SetFloat("after", 0.5f);

    PlayerPrefs::Save();
    // Later Saves write on top and clear nothing again.
    PlayerPrefs::SetInt("later", 3);
    // Were the clearing still pending here, this Save would remove "after", and the next one
    // "later".
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("latest", 4);
    PlayerPrefs::Save();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("saved"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    ExpectHolds("after", 0.5f);
    ExpectHolds("later", 3);
    ExpectHolds("latest", 4);
}

// A store that rewrote every key on Save would undo another writer's change to a key it never touched.
TEST_F(PlayerPrefsTest, SaveWritesOnlyChangedKeys) {
    PlayerPrefs::SetInt("mine", 1);
    PlayerPrefs::SetInt("theirs", 1);
    PlayerPrefs::Save();
    {
        // The scope closes this connection before the store saves, so the two do not compete for
        // the file.
        RawDatabase other(File());
        other.Exec("UPDATE prefs SET value = 5 WHERE key = 'theirs'");
    }
    PlayerPrefs::SetInt("mine", 2);
    // The store still remembers 1 while the file now holds 5. Because this set counts as no
    // change, the 5 must survive the Save.
    PlayerPrefs::SetInt("theirs", 1);  // the value it already holds: no change
    PlayerPrefs::Save();
    Reopen();
    ExpectHolds("mine", 2);
    ExpectHolds("theirs", 5);
}

// Another process holding the write lock makes Save give up after its wait; nothing may be lost.
TEST_F(PlayerPrefsTest, FailedSaveKeepsTheChangesForTheNextSave) {
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("kept", 2);
    // When the Save fails, two things are pending: clearing the stored row and adding a new key.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("added", "yes");
    {
        RawDatabase other(File());
        // IMMEDIATE takes the write lock at once, without anything having been written.
        other.Exec("BEGIN IMMEDIATE");
        PlayerPrefs::Save();
        other.Exec("ROLLBACK");
    }
    {
        RawDatabase other(File());
        // "kept" still there and "added" absent means neither half of the failed Save reached the
        // file.
        EXPECT_EQ(other.Keys(), std::vector<std::string>{"kept"}) << "the failed Save wrote something";
    }
    // With the lock gone, this Save has to carry out both the clearing and the new key, though
    // nothing was set again.
    PlayerPrefs::Save();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
    ExpectHolds("added", std::string("yes"));
}

// Another process on the same folder saved since Open: Reload takes its value, unless this one has an
// unsaved change of its own.
TEST_F(PlayerPrefsTest, ReloadTakesWhatAnotherWriterSaved) {
    struct Case {
        const char* name;
        std::function<void()> here;  // before the other writer
        const char* other;           // the other writer's statement
        std::optional<int> expected;
    };
    const std::vector<Case> cases = {
        {"written there", [] {}, "UPDATE prefs SET value = 2 WHERE key = 'id'", 2},
        {"deleted there", [] {}, "DELETE FROM prefs WHERE key = 'id'", std::nullopt},
        {"unsaved change here", [] { PlayerPrefs::SetInt("id", 5); },
         "UPDATE prefs SET value = 2 WHERE key = 'id'", 5},
        {"unsaved delete here", [] { PlayerPrefs::DeleteKey("id"); },
         "UPDATE prefs SET value = 2 WHERE key = 'id'", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt("id", 1);
        PlayerPrefs::Save();
        c.here();
        RawDatabase(File()).Exec(c.other);
        PlayerPrefs::Reload("id");
        if (c.expected) {
            ExpectHolds("id", *c.expected);
        } else {
            EXPECT_FALSE(PlayerPrefs::HasKey("id"));
        }
    }
}

TEST_F(PrefsDirTest, RowsThatCannotBeReadAreSkippedAndKept) {
    fs::create_directories(data_);
    {
        RawDatabase planted(File());
        planted.Exec(kTable);
        // Tags 0, 1 and 2 mark int, float and string. 1099511627776 is 2^40, too big for a 32-bit
        // int, and 1e300 is far above the largest float, about 3.4e38. The tag 'int' stays text
        // because SQLite's INTEGER affinity converts only text that looks like a number.
        planted.Exec(
            "INSERT INTO prefs VALUES ('good', 0, 7), ('unknown-tag', 9, 'x'), ('text-as-int', 0, 'abc'), "
            "('tag-not-number', 'int', 1), ('int-too-big', 0, 1099511627776), ('float-too-big', 1, 1e300), "
            "('blob-as-string', 2, x'00ff'), ('overwritten', 9, 1), ('deleted', 9, 1)");
    }
    ASSERT_TRUE(PlayerPrefs::Open(data_));
    ExpectHolds("good", 7);
    for (const char* key : {"unknown-tag", "text-as-int", "tag-not-number", "int-too-big", "float-too-big",
                            "blob-as-string", "overwritten", "deleted"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    }
    PlayerPrefs::SetString("overwritten", "new");
    // HasKey answers false for this key, yet the delete must still remove its row from the file.
    PlayerPrefs::DeleteKey("deleted");
    PlayerPrefs::Close();

    RawDatabase check(File());
    // Nine rows were planted and eight remain: only "deleted" is gone, and the rows that could not
    // be read are still there.
    EXPECT_EQ(check.Keys(),
              (std::vector<std::string>{"blob-as-string", "float-too-big", "good", "int-too-big",
                                        "overwritten", "tag-not-number", "text-as-int", "unknown-tag"}));
    ASSERT_TRUE(PlayerPrefs::Open(data_));
    // Readable only if the write replaced the row's tag 9 along with its value.
    ExpectHolds("overwritten", std::string("new"));
}

// The empty suffix stands for the store file itself.
constexpr const char* kCompanions[] = {"", "-wal", "-journal"};

// The store file and the logs beside it, by suffix.
std::map<std::string, std::string> StoreFiles(const fs::path& file) {
    std::map<std::string, std::string> files;
    for (const char* suffix : kCompanions) {
        // Files that do not exist get no entry, so comparing two maps also compares which files
        // were present.
        if (fs::exists(WithSuffix(file, suffix))) files[suffix] = ReadBytes(WithSuffix(file, suffix));
    }
    return files;
}

// Moved-aside files, with their contents, by moved name ("prefs.sqlite3.corrupt-<stamp>[-n]") and then
// suffix ("", "-wal" or "-journal").
std::map<std::string, std::map<std::string, std::string>> AsideFiles(const fs::path& dir) {
    // For "prefs.sqlite3.corrupt-123-1-wal" the suffix is "-wal", the moved name ends in "123-1"
    // and that is the stamp. The log suffix comes off first because its letters would fail the
    // stamp check. The directory must exist, as the iterator throws otherwise.
    const std::string prefix = "prefs.sqlite3.corrupt-";
    std::map<std::string, std::map<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        std::string suffix;
        for (const char* log : {"-wal", "-journal"}) {
            if (name.ends_with(log)) suffix = log;
        }
        const std::string moved = name.substr(0, name.size() - suffix.size());
        const std::string stamp = moved.substr(prefix.size());
        const bool wellFormed = !stamp.empty() && std::isdigit(static_cast<unsigned char>(stamp[0])) &&
                                stamp.find_first_not_of("0123456789-") == std::string::npos;
        EXPECT_TRUE(wellFormed) << name;
        // A store file and its logs share one moved name and so land in one entry, which can be
        // compared directly with what StoreFiles answers.
        files[moved][suffix] = ReadBytes(entry.path());
    }
    return files;
}

// The fixed seed makes the damage the same on each run. The size check stops a file with fewer
// pages than expected from being written past its end.
void Garble(std::string& bytes, size_t from, size_t count) {
    ASSERT_GE(bytes.size(), from + count);
    std::mt19937 rng(7);
    for (size_t i = from; i < from + count; ++i)
        bytes[i] = static_cast<char>(rng());
}

TEST_F(PrefsDirTest, UnreadableFileIsMovedAsideAndAnEmptyStoreWorks) {
    constexpr size_t kPage = 4096;
    // A saved store of several pages: page 1 the schema, 2 the table's root, 3 the key index's root.
    const auto saveStore = [this] {
        ASSERT_TRUE(PlayerPrefs::Open(data_));
        for (int i = 0; i < 300; ++i)
            PlayerPrefs::SetString("key" + std::to_string(i), std::string(40, 'v'));
        PlayerPrefs::Close();
    };
    const auto garblePage = [](const fs::path& file, size_t page) {
        std::string bytes = ReadBytes(file);
        Garble(bytes, (page - 1) * kPage, kPage);
        WriteBytes(file, bytes);
    };
    struct Damage {
        const char* name;
        std::function<void(const fs::path& file)> apply;
    };
    const std::vector<Damage> damages = {
        {"garbage bytes",
         [](const fs::path& file) {
             std::string bytes(2 * kPage, '\0');
             Garble(bytes, 0, bytes.size());
             WriteBytes(file, bytes);
         }},
        {"damaged table page",
         [&](const fs::path& file) {
             saveStore();
             garblePage(file, 2);
         }},
        // Loading never reads the index; only a check of every page finds this before a Save fails on it.
        {"damaged index page",
         [&](const fs::path& file) {
             saveStore();
             garblePage(file, 3);
         }},
        // The log must go along: left behind, it would be replayed into (or dropped by) the new file.
        {"damaged file with its write-ahead log",
         [&](const fs::path& file) {
             saveStore();
             RunInChild([&] {
                 if (!PlayerPrefs::Open(data_)) return 1;
                 PlayerPrefs::SetString("key150", "in the log only");
                 PlayerPrefs::Save();
                 return 0;
             });
             ASSERT_TRUE(fs::exists(WithSuffix(file, "-wal")));
             garblePage(file, 2);  // the table's root, which that Save did not rewrite
         }},
        // Every page is sound but the key index misses a row: the quick check passes it, and a Save of that
        // key would then add a second row for it.
        {"key index that does not match the rows",
         [](const fs::path& file) {
             fs::remove(file);
             int indexPage = 0;
             size_t pageSize = 0;
             {
                 RawDatabase planted(file);
                 planted.Exec(kTable);
                 for (const char* key : {"key0", "key2", "key4", "key6"})
                     planted.Exec(Str("INSERT INTO prefs VALUES ('", key, "', 0, 1)"));
                 indexPage = std::stoi(planted.Answer(
                     "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'"));
                 pageSize = std::stoul(planted.Answer("PRAGMA page_size"));
             }
             // "key4" becomes "key3" in the index only; the index stays in order.
             std::string bytes = ReadBytes(file);
             const size_t from = static_cast<size_t>(indexPage - 1) * pageSize;
             const size_t at = bytes.find("key4", from);
             ASSERT_LT(at, from + pageSize);
             bytes[at + 3] = '3';
             WriteBytes(file, bytes);
             RawDatabase damaged(file);
             ASSERT_EQ(damaged.Answer("PRAGMA quick_check"), "ok");
             ASSERT_NE(damaged.Answer("PRAGMA integrity_check"), "ok");
         }},
        {"another program's table",
         [](const fs::path& file) {
             fs::remove(file);
             RawDatabase foreign(file);
             foreign.Exec("CREATE TABLE prefs (name TEXT)");
             foreign.Exec("INSERT INTO prefs VALUES ('theirs')");
         }},
        // The store's upsert needs the key to be unique; a table without that is not one this code made.
        {"table whose key is not unique",
         [](const fs::path& file) {
             fs::remove(file);
             RawDatabase foreign(file);
             foreign.Exec("CREATE TABLE prefs (key TEXT NOT NULL, type INTEGER NOT NULL, value)");
             foreign.Exec("INSERT INTO prefs VALUES ('key0', 0, 1), ('key0', 0, 2)");
         }},
    };
    fs::create_directories(data_);
    // One directory for all cases, so a second damage in the same second must not overwrite the first.
    auto earlier = AsideFiles(data_);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        damage.apply(File());
        if (HasFatalFailure()) return;
        const auto damaged = StoreFiles(File());

        ASSERT_TRUE(PlayerPrefs::Open(data_));
        EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
        EXPECT_FALSE(PlayerPrefs::HasKey("after"));

        auto aside = AsideFiles(data_);
        ASSERT_EQ(aside.size(), earlier.size() + 1);
        for (const auto& [name, files] : aside) {
            const auto before = earlier.find(name);
            // Comparing without printing: the contents are kilobytes of binary.
            if (before != earlier.end()) {
                EXPECT_TRUE(files == before->second) << name << " changed";
            } else {
                EXPECT_TRUE(files == damaged) << name << " must hold the user's files as they were";
            }
        }
        earlier = std::move(aside);

        PlayerPrefs::SetInt("after", 1);
        Reopen();
        ExpectHolds("after", 1);
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsDirTest, UnusableLocationKeepsValuesInMemory) {
    struct Location {
        const char* name;
        std::function<void(const fs::path& data)> prepare;
    };
    const std::vector<Location> locations = {
        {"data directory is a file",
         [](const fs::path& data) {
             fs::create_directories(data.parent_path());
             WriteBytes(data, "not a directory");
         }},
        {"store file is a directory",
         [](const fs::path& data) { fs::create_directories(data / "prefs.sqlite3"); }},
    };
    for (const Location& location : locations) {
        SCOPED_TRACE(location.name);
        std::error_code ec;
        // The first location leaves a plain file where the second needs a directory.
        fs::remove_all(root_ / "data", ec);
        location.prepare(data_);

        // Open answers false, yet the setters and getters go on working from memory, and Save must
        // not disturb those values.
        EXPECT_FALSE(PlayerPrefs::Open(data_));
        PlayerPrefs::SetInt("kept", 3);
        PlayerPrefs::Save();
        ExpectHolds("kept", 3);
        PlayerPrefs::Close();
        // Close drops the values held in memory, so nothing carries over to the next Open.
        EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
        // Something else in the store's place is not a damaged store, so it must not be moved
        // aside.
        EXPECT_TRUE(AsideFiles(data_.parent_path()).empty());
        // In the first case data_ is a plain file, which AsideFiles could not iterate.
        if (fs::is_directory(data_)) {
            EXPECT_TRUE(AsideFiles(data_).empty());
        }
    }
}

TEST_F(PrefsDirTest, OnlySavedWritesOutliveTheProcess) {
    // The changes after the Save are lost with the child, so the parent must find 1, no "unsaved"
    // and the deleted key back again.
    RunInChild([this] {
        if (!PlayerPrefs::Open(data_)) return 1;
        PlayerPrefs::SetInt("saved", 1);
        PlayerPrefs::SetString("deleted-unsaved", "still here");
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("saved", 2);
        PlayerPrefs::SetInt("unsaved", 3);
        PlayerPrefs::DeleteKey("deleted-unsaved");
        return 0;
    });
    ASSERT_TRUE(PlayerPrefs::Open(data_));
    ExpectHolds("saved", 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    ExpectHolds("deleted-unsaved", std::string("still here"));
    PlayerPrefs::Close();

    RunInChild([this] {
        if (!PlayerPrefs::Open(data_)) return 1;
        // Without a Save, DeleteAll changes memory only, so the file keeps its rows.
        PlayerPrefs::DeleteAll();
        return 0;
    });
    ASSERT_TRUE(PlayerPrefs::Open(data_));
    ExpectHolds("saved", 1);
    PlayerPrefs::Close();

    RunInChild([this] {
        if (!PlayerPrefs::Open(data_)) return 1;
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("closed", 4);
        // Unlike a bare exit, Close writes what is pending, here both the clearing and the new
        // key.
        PlayerPrefs::Close();  // what the app does on a clean quit
        return 0;
    });
    ASSERT_TRUE(PlayerPrefs::Open(data_));
    EXPECT_FALSE(PlayerPrefs::HasKey("saved"));
    ExpectHolds("closed", 4);
}

constexpr int kBatch = 50;
constexpr int kMaxGeneration = 1 << 24;  // floats hold every whole number below this

std::string BatchKey(int i) {
    return "batch" + std::to_string(i);
}

// Every type takes part in the batch, so a transaction split by type would show.
void SetGeneration(int i, int generation) {
    // GenerationOf has to use the same mapping. The 50 keys give 17 ints, 17 floats and 16
    // strings.
    switch (i % 3) {
        case 0:
            PlayerPrefs::SetInt(BatchKey(i), generation);
            break;
        case 1:
            PlayerPrefs::SetFloat(BatchKey(i), static_cast<float>(generation));
            break;
        default:
            PlayerPrefs::SetString(BatchKey(i), std::to_string(generation));
            break;
    }
}

// A missing key reads as generation 0, the state before the first Save.
int GenerationOf(int i) {
    switch (i % 3) {
        case 0:
            return PlayerPrefs::GetInt(BatchKey(i), 0);
        case 1:
            return static_cast<int>(PlayerPrefs::GetFloat(BatchKey(i), 0.0f));
        default: {
            const std::string text = PlayerPrefs::GetString(BatchKey(i), "0");
            // Stays -1 when the text is not a number, which no saved generation equals, so the
            // comparison fails visibly.
            int generation = -1;
            std::from_chars(text.data(), text.data() + text.size(), generation);
            return generation;
        }
    }
}

// The child: saves batches of ever higher generations and reports each one once its Save has returned.
int SaveGenerationsUntilKilled(const fs::path& data, int reportFd) {
    if (!PlayerPrefs::Open(data)) return 2;
    // Goes on from the generation found on disk, so numbers keep rising across rounds; an empty
    // store starts at 1.
    for (int generation = GenerationOf(0) + 1; generation < kMaxGeneration; ++generation) {
        for (int i = 0; i < kBatch; ++i)
            SetGeneration(i, generation);
        PlayerPrefs::Save();
        // Reported only after Save has returned, so the parent never hears of a generation whose
        // Save was still running. The exit codes 2 and 3 show up in the parent's failure message.
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) return 3;
    }
    return 0;
}

// Answers the last generation reported; reads until the (dead) child's end of the pipe is closed.
int LastReported(int readFd, int fallback) {
    std::string bytes;
    char buffer[4096];
    ssize_t n = 0;
    // read answers 0 only when every write end is closed, so the parent must have closed its own
    // copy and the child must be dead.
    while ((n = read(readFd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() < sizeof(int)) return fallback;
    int generation = 0;
    // Takes the last complete int: with 4-byte ints, 14 bytes hold three, and the last starts at
    // (3 - 1) * 4 = 8. The two bytes over are ignored.
    std::memcpy(&generation, bytes.data() + (bytes.size() / sizeof(int) - 1) * sizeof(int), sizeof(int));
    return generation;
}

TEST_F(PrefsDirTest, KilledWriterLeavesTheLastCompletedSave) {
    constexpr int kRounds = 40;
    const unsigned seed = std::random_device{}();
    // The delays differ from run to run, so a failure prints the seed needed to draw the same ones
    // again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(200, 20000);

    int onDisk = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            _exit(SaveGenerationsUntilKilled(data_, fds[1]));
        }
        // With this copy left open, neither the read below nor LastReported would see the end of
        // the pipe once the child is gone.
        close(fds[1]);
        // Mostly let one Save finish first, so that most kills land among Saves rather than in Open.
        int first = onDisk;
        // Every fourth round skips the wait, so those kills can also land in Open or the first
        // Save. A report read here is gone from the pipe, so it becomes the fallback for
        // LastReported; if none came, the generation on disk does.
        if (round % 4 != 0 && read(fds[0], &first, sizeof first) != sizeof first) first = onDisk;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        // SIGKILL cannot be caught, so the child gets no chance to finish a Save or close the
        // store.
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        const int reported = LastReported(fds[0], first);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with status " << WEXITSTATUS(status);

        ASSERT_TRUE(PlayerPrefs::Open(data_));
        // The keys of one batch must all agree with the first, since a Save has to reach the file
        // whole or not at all.
        const int generation = GenerationOf(0);
        for (int i = 1; i < kBatch; ++i)
            ASSERT_EQ(GenerationOf(i), generation) << BatchKey(i);
        // The Save after the last report may have committed before the kill, but no later one.
        EXPECT_GE(generation, reported);
        EXPECT_LE(generation, reported + 1);
        // The next round's lower bound if its child is killed before reporting anything.
        onDisk = generation;
        // The next round forks, and the child must not inherit an open store.
        PlayerPrefs::Close();
    }
}

// The user that the read-only cases run as when the tests run as root, who may write anywhere.
constexpr uid_t kNobody = 65534;

// Hands every file under `root` to the unprivileged user when running as root, so that a child that drops
// to that user meets the permission bits as an ordinary user does.
void GiveToUnprivilegedUser(const fs::path& root) {
    if (geteuid() != 0) return;
    ASSERT_EQ(chown(root.c_str(), kNobody, kNobody), 0);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
}

// In a child (see RunInChild): becomes the unprivileged user when running as root. False on failure.
bool DropPrivileges() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// The store's files that hold something: SQLite may leave an empty log beside a file it only read.
std::map<std::string, std::string> LoggedFiles(const fs::path& file) {
    std::map<std::string, std::string> files = StoreFiles(file);
    std::erase_if(files, [](const auto& entry) { return entry.second.empty() && !entry.first.empty(); });
    return files;
}

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A file that can be read but not written still gives the saved values; a change is kept in memory for
// the run and never written, and one line says so. Each case runs in a child: as the unprivileged user
// when the tests run as root (root ignores permission bits), with a file-size limit of 0 for a full disk
// (a limit binds root too, and needs no mounted file system).
TEST_F(PrefsDirTest, StoreThatCannotBeWrittenIsReadAndChangesStayInMemory) {
    const auto readOnly = [](const fs::path& path) { fs::permissions(path, fs::perms(0444)); };
    const auto readOnlyFolder = [](const fs::path& path) { fs::permissions(path, fs::perms(0555)); };
    struct Case {
        const char* name;
        // The newest value stays in the log beside the file, as a run killed after its Save leaves it.
        bool killedRun;
        // In the parent, after the save: makes the folder or the files unwritable.
        std::function<void(const fs::path& data, const fs::path& file)> prepare;
        // In the child, before Open.
        std::function<bool()> restrict;
    };
    const std::vector<Case> cases = {
        {"read-only folder", false, [&](const fs::path& data, const fs::path&) { readOnlyFolder(data); },
         DropPrivileges},
        {"read-only file", false, [&](const fs::path&, const fs::path& file) { readOnly(file); },
         DropPrivileges},
        {"read-only folder and files after a killed run", true,
         [&](const fs::path& data, const fs::path& file) {
             for (const char* suffix : {"", "-wal", "-shm"})
                 readOnly(WithSuffix(file, suffix));
             readOnlyFolder(data);
         },
         DropPrivileges},
        {"full disk", false, [](const fs::path&, const fs::path&) {},
         [] {
             signal(SIGXFSZ, SIG_IGN);
             const rlimit none{0, 0};
             return setrlimit(RLIMIT_FSIZE, &none) == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(root_ / "data", ec);
        ASSERT_TRUE(PlayerPrefs::Open(data_));
        PlayerPrefs::SetInt("music", c.killedRun ? 1 : 0);
        PlayerPrefs::SetString("language", "fr");
        PlayerPrefs::Close();
        if (c.killedRun) {
            RunInChild([this] {
                if (!PlayerPrefs::Open(data_)) return 1;
                PlayerPrefs::SetInt("music", 0);
                PlayerPrefs::Save();
                return 0;
            });
            ASSERT_TRUE(fs::exists(WithSuffix(File(), "-wal")));
        }
        c.prepare(data_, File());
        const auto before = LoggedFiles(File());
        GiveToUnprivilegedUser(root_);
        if (HasFatalFailure()) return;

        RunInChild([&] {
            if (!c.restrict()) return 10;
            // A pipe, not gtest's capture: that writes a file, which the size limit forbids.
            int pipeEnds[2];
            if (pipe(pipeEnds) != 0 || dup2(pipeEnds[1], STDERR_FILENO) < 0) return 16;
            const bool opened = PlayerPrefs::Open(data_);
            const bool saved =
                PlayerPrefs::GetInt("music", 1) == 0 && PlayerPrefs::GetString("language") == "fr";
            PlayerPrefs::SetInt("changed", 1);
            PlayerPrefs::Save();
            const bool inMemory = PlayerPrefs::GetInt("changed") == 1;
            PlayerPrefs::Close();
            close(pipeEnds[1]);
            close(STDERR_FILENO);
            std::string log(1 << 16, '\0');
            const ssize_t got = read(pipeEnds[0], log.data(), log.size());
            log.resize(got > 0 ? static_cast<size_t>(got) : 0);
            if (!opened) return 11;
            if (!saved) return 12;
            if (!inMemory) return 13;
            if (Occurrences(log, "will not be kept") != 1) return 14;
            if (log.find("save failed") != std::string::npos) return 15;
            return 0;
        });
        fs::permissions(data_, fs::perms(0755), ec);
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::permissions(WithSuffix(File(), suffix), fs::perms(0600), ec);
        EXPECT_TRUE(LoggedFiles(File()) == before) << "the store's files changed";
        EXPECT_TRUE(AsideFiles(data_).empty());
        ASSERT_TRUE(PlayerPrefs::Open(data_));
        EXPECT_FALSE(PlayerPrefs::HasKey("changed"));
        ExpectHolds("music", 0);
        PlayerPrefs::Close();
    }
}

// New files of the store are the user's alone, whatever the umask; a file that exists keeps its mode.
TEST_F(PrefsDirTest, NewStoreFilesAreMadePrivate) {
    const mode_t umaskBefore = umask(0);
    const bool opened = PlayerPrefs::Open(data_);
    PlayerPrefs::SetInt("client", 1);
    PlayerPrefs::Save();
    umask(umaskBefore);
    ASSERT_TRUE(opened);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        const fs::path file = WithSuffix(File(), suffix);
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    }
    PlayerPrefs::Close();

    fs::remove(File());
    WriteBytes(File(), "");
    fs::permissions(File(), fs::perms(0640));
    ASSERT_TRUE(PlayerPrefs::Open(data_));
    EXPECT_EQ(fs::status(File()).permissions(), fs::perms(0640));
    PlayerPrefs::Close();
}

}  // namespace
