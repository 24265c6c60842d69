#pragma once
// The persistent key/value store for settings and progress, used like that engine's PlayerPrefs: ints,
// floats and texts, HasKey, DeleteKey, Save. Values live in memory; Save() commits the changes since the
// previous Save in one SQLite transaction, so a crash at any moment leaves the store as of the last
// completed Save. The file is prefs.sqlite3 in the data directory (--data-dir, else $XDG_DATA_HOME/salon,
// else ~/.local/share/salon), in WAL mode with full sync.
// Main thread only: there is no locking. Do not fork() while a store is open.
#include <filesystem>
#include <string>

namespace Engine {

class PlayerPrefs {
public:
    // Creates dataDir (and parents), opens dataDir/"prefs.sqlite3" and loads every value, replacing what
    // is in memory; an open store is closed (and saved) first. A new file is made with mode 0600 (so are
    // the logs SQLite keeps beside it); an existing one keeps the mode it has. Every page is checked
    // (integrity_check, which also compares the key index with the rows); an unreadable or damaged file is
    // moved aside to prefs.sqlite3.corrupt-<unixtime> and an empty store is started in its place. A file
    // that can be read but not written (read-only or full folder, read-only file) is opened for reading:
    // its values apply, Save does nothing, and one warning says that changes will not be kept. Answers
    // false, with a log line, when no file can be used: the values then live in memory only until the
    // next Open.
    static bool Open(const std::filesystem::path& dataDir);
    // Saves, closes the file and forgets the values in memory. Harmless when nothing is open. The app calls
    // it on a clean quit; whatever is unsaved when the process ends is lost.
    static void Close();

    // A key holds one typed value; setting it again with another type replaces it.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // A missing key, or one holding another type, answers the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Reads the key again from the file, for a value another process on the same data folder may have
    // saved since Open; an unsaved change to the key (or an unsaved DeleteAll) in this process wins. When
    // the file cannot be read, logs and keeps the value in memory.
    static void Reload(const std::string& key);
    // Also removes stored rows that could not be loaded.
    static void DeleteAll();

    // Commits every change since the last Save in one transaction. On failure the changes stay pending
    // for the next Save. Does nothing when no file is open or the file is open for reading only.
    static void Save();
};

}  // namespace Engine
