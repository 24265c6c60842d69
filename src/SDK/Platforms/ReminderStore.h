#pragma once
// The desktop's stand-in for the platform's scheduled notifications: the pending reminders and the
// channels they go out on, kept as JSON in the data folder ("reminders.json", mode 0600). Two instances
// of the app may share the folder: a read-change-write of the file holds the lock on "reminders.json.lock"
// (FileLock) from before Load to after Save.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Mirt::SDK::Platforms {

struct Reminder {
    int id = 0;
    std::string title;
    std::string text;
    int64_t due = 0;  // Unix seconds
    std::string channel;
};

struct ReminderChannel {
    std::string id;
    std::string name;
    std::string description;
};

class ReminderStore {
public:
    static constexpr const char* kFileName = "reminders.json";
    // How long a change waits for another instance's; the holder writes one small file.
    static constexpr std::chrono::milliseconds kLockWait{2000};
    // The file in this run's data folder.
    static std::filesystem::path DefaultFile();

    explicit ReminderStore(std::filesystem::path file) : file_(std::move(file)) {}

    // Replaces what is in memory with the file. A missing file is an empty store; a file that is not ours
    // is logged, moved aside to "<file>.corrupt-<unixtime>" and the store starts empty.
    void Load();
    // Writes the whole store atomically. False, logged, when the file cannot be written.
    bool Save() const;

    const std::filesystem::path& file() const { return file_; }
    // The file whose lock guards a read-change-write of file().
    std::filesystem::path lockFile() const;
    const std::vector<Reminder>& reminders() const { return reminders_; }
    const std::vector<ReminderChannel>& channels() const { return channels_; }
    // The id the next reminder gets; ids only grow, so a stale id never names a newer reminder.
    int nextId() const { return nextId_; }

    // Adds the channel, or updates the one with the same id.
    void SetChannel(ReminderChannel channel);
    // Answers the new reminder's id.
    int Add(std::string title, std::string text, int64_t due, std::string channel);
    // False when no reminder has that id.
    bool Remove(int id);
    // Removes and answers the reminders due at `now` or earlier, earliest first.
    std::vector<Reminder> TakeDue(int64_t now);

private:
    void MoveAside(const std::string& reason);

    std::filesystem::path file_;
    std::vector<Reminder> reminders_;
    std::vector<ReminderChannel> channels_;
    int nextId_ = 1;
};

}  // namespace Mirt::SDK::Platforms
