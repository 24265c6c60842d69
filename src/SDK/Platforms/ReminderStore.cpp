#include "SDK/Platforms/ReminderStore.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/Platforms/AtomicFile.h"

namespace Mirt::SDK::Platforms {
using Engine::Debug;
using Engine::Str;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Gives nothing when the key is missing, the value is not an integer (1.0 counts as a fraction) or
// it lies outside low to high, both included. The upper limit must not be negative, because it is
// also compared as unsigned.
std::optional<int64_t> IntIn(const Json& object, const char* key, int64_t low, int64_t high) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    // Must come before the signed read: 9223372036854775808 would turn into INT64_MIN there and
    // pass the range used for "due".
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(high)) return std::nullopt;
    const int64_t value = it->get<int64_t>();
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<std::string> Text(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Collects the result apart from the store, so a file that fails halfway leaves no partial data in
// it.
struct Parsed {
    std::vector<Reminder> reminders;
    std::vector<ReminderChannel> channels;
    int nextId = 1;
};

// Every part must be as Save writes it; anything else makes the whole file suspect.
std::optional<Parsed> Parse(const std::string& content, std::string& reason) {
    // With exceptions switched off, bad input comes back as a discarded value. An empty file ends
    // here too, as "not JSON".
    const Json root = Json::parse(content, nullptr, false);
    if (root.is_discarded()) {
        reason = "not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    Parsed out;
    const auto nextId = IntIn(root, "nextId", 1, INT_MAX);
    const auto channels = root.find("channels");
    const auto reminders = root.find("reminders");
    if (!nextId || channels == root.end() || !channels->is_array() || reminders == root.end() ||
        !reminders->is_array()) {
        reason = "\"nextId\", \"channels\" or \"reminders\" missing or of the wrong type";
        return std::nullopt;
    }
    out.nextId = static_cast<int>(*nextId);
    for (size_t i = 0; i < channels->size(); ++i) {
        const Json& c = (*channels)[i];
        const auto id = c.is_object() ? Text(c, "id") : std::nullopt;
        const auto name = c.is_object() ? Text(c, "name") : std::nullopt;
        const auto description = c.is_object() ? Text(c, "description") : std::nullopt;
        if (!id || !name || !description) {
            reason = Str("channel ", i, " is not {id, name, description}");
            return std::nullopt;
        }
        out.channels.push_back({*id, *name, *description});
    }
    for (size_t i = 0; i < reminders->size(); ++i) {
        const Json& r = (*reminders)[i];
        const bool object = r.is_object();
        const auto id = object ? IntIn(r, "id", 1, INT_MAX) : std::nullopt;
        const auto title = object ? Text(r, "title") : std::nullopt;
        const auto text = object ? Text(r, "text") : std::nullopt;
        const auto due = object ? IntIn(r, "due", INT64_MIN, INT64_MAX) : std::nullopt;
        const auto channel = object ? Text(r, "channel") : std::nullopt;
        if (!id || !title || !text || !due || !channel) {
            reason = Str("reminder ", i, " is not {id, title, text, due, channel}");
            return std::nullopt;
        }
        // The counter is then kept above the ids read: with nextId 3 and a reminder 7 it becomes
        // 8. After INT_MAX it goes to 1, since adding one would overflow.
        out.reminders.push_back({static_cast<int>(*id), *title, *text, *due, *channel});
        // A hand-edited counter must not hand out an id that is still in use.
        if (*id >= out.nextId) out.nextId = *id == INT_MAX ? 1 : static_cast<int>(*id) + 1;
    }
    return out;
}

}  // namespace

fs::path ReminderStore::DefaultFile() {
    return Engine::Application::persistentDataPath() / kFileName;
}

fs::path ReminderStore::lockFile() const {
    fs::path lock = file_;
    lock += ".lock";
    return lock;
}

void ReminderStore::Load() {
    // Cleared before reading, so each early return below leaves an empty store with ids starting
    // at 1.
    reminders_.clear();
    channels_.clear();
    nextId_ = 1;
    std::string error;
    const std::optional<std::string> content = ReadWholeFile(file_, error);
    if (!content) {
        // No content and no error text means there is no file yet, which is normal at first use.
        // With an error text, the file is treated like a corrupt one.
        if (!error.empty()) MoveAside(error);
        return;
    }
    std::string reason;
    std::optional<Parsed> parsed = Parse(*content, reason);
    if (!parsed) {
        MoveAside(reason);
        return;
    }
    reminders_ = std::move(parsed->reminders);
    channels_ = std::move(parsed->channels);
    nextId_ = parsed->nextId;
}

// Renaming keeps the unusable content for inspection, out of the way of the next Save to the same
// path.
void ReminderStore::MoveAside(const std::string& reason) {
    fs::path aside = file_;
    aside += Str(".corrupt-", Ads::ThreadTimer::GetUnixTimeStampSeconds());
    std::error_code ec;
    // Two bad files within one second keep both.
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = file_;
        aside += Str(".corrupt-", Ads::ThreadTimer::GetUnixTimeStampSeconds(), "-", n);
    }
    fs::rename(file_, aside, ec);
    if (ec) {
        Debug::LogError(Str("reminders: ", file_.string(), " is unusable (", reason,
                            ") and cannot be moved aside (", ec.message(), "); starting with no reminders"));
        return;
    }
    Debug::LogWarning(Str("reminders: ", file_.string(), " is unusable (", reason, "); moved aside to ",
                          aside.string(), "; starting with no reminders"));
}

bool ReminderStore::Save() const {
    Json root = Json::object();
    root["nextId"] = nextId_;
    // Created as an array explicitly: an empty list must be written as [], because a null would
    // make Parse reject the file.
    Json channels = Json::array();
    for (const ReminderChannel& c : channels_)
        channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
    Json reminders = Json::array();
    // The keys and types here must match what Parse demands. A field added there as required makes
    // files written earlier unusable.
    for (const Reminder& r : reminders_)
        reminders.push_back(
            {{"id", r.id}, {"title", r.title}, {"text", r.text}, {"due", r.due}, {"channel", r.channel}});
    root["channels"] = std::move(channels);
    root["reminders"] = std::move(reminders);
    // Titles come from the game; broken UTF-8 in them must not stop the file being written.
    const std::string content = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string error;
    if (WriteFileAtomically(file_, content, error)) return true;
    Debug::LogWarning(Str("reminders: ", error, "; the change lives for this run only"));
    return false;
}

// Replacing in place keeps the channel's position and avoids a second entry when the same channel
// is registered at each start.
void ReminderStore::SetChannel(ReminderChannel channel) {
    for (ReminderChannel& c : channels_) {
        if (c.id == channel.id) {
            c = std::move(channel);
            return;
        }
    }
    channels_.push_back(std::move(channel));
}

int ReminderStore::Add(std::string title, std::string text, int64_t due, std::string channel) {
    const int id = nextId_;
    // With a counter of 5 the reminder gets 5 and the next one 6. INT_MAX is followed by 1, which
    // avoids signed overflow and keeps 0 unused.
    nextId_ = id == INT_MAX ? 1 : id + 1;
    reminders_.push_back({id, std::move(title), std::move(text), due, std::move(channel)});
    return id;
}

bool ReminderStore::Remove(int id) {
    return std::erase_if(reminders_, [id](const Reminder& r) { return r.id == id; }) > 0;
}

// With now at 100, reminders due at 90, 100, 50 and 120 give back 50, 90 and 100, while 120 stays.
// The caller has to Save, or the taken ones are in the file again at the next Load.
std::vector<Reminder> ReminderStore::TakeDue(int64_t now) {
    std::vector<Reminder> due;
    std::vector<Reminder> waiting;
    for (Reminder& r : reminders_)
        (r.due <= now ? due : waiting).push_back(std::move(r));
    // The old list holds only moved-from entries by now, so it is replaced as a whole. The waiting
    // reminders keep their order.
    reminders_ = std::move(waiting);
    // A stable sort keeps reminders with the same due time in the order they were stored.
    std::stable_sort(due.begin(), due.end(),
                     [](const Reminder& a, const Reminder& b) { return a.due < b.due; });
    return due;
}

}  // namespace Mirt::SDK::Platforms
