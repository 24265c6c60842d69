// The daily reminder and the desktop's notification wrapper: what gets scheduled, replaced, withheld
// and shown at start.
#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/MirtNotification.h"
#include "SDK/Platforms/DesktopNotifier.h"
#include "SDK/Platforms/DeviceId.h"
#include "SDK/Platforms/FileLock.h"
#include "SDK/Platforms/Notification.h"
#include "SDK/Platforms/ReminderStore.h"

namespace fs = std::filesystem;
using namespace Mirt;
using namespace Mirt::SDK::Platforms;
using Engine::GameObject;
using Engine::PlayerPrefs;
using Engine::Runtime;
using Engine::RuntimeSettings;
using Engine::Str;
using Engine::World;

namespace {

using Shown = std::vector<std::pair<std::string, std::string>>;

class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "salon-notification-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Runtime::ResetForTest();
        RuntimeSettings settings;
        settings.dataDir = dir;
        ASSERT_TRUE(Runtime::Start(settings));
        unsetenv(Notification::kPermissionVariable);
        DesktopNotifier::Override(
            [this](const std::string& title, const std::string& text) { shown.emplace_back(title, text); });
        object = GameObject::Create("center");
        center = object->AddComponent<MirtNotification>();
    }
    void TearDown() override {
        DesktopNotifier::Override(nullptr);
        Runtime::ResetForTest();
        unsetenv(Notification::kPermissionVariable);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    ReminderStore Stored() const {
        ReminderStore store(dir / ReminderStore::kFileName);
        store.Load();
        return store;
    }
    static int Now() { return SDK::Ads::ThreadTimer::GetUnixTimeStampSeconds(); }

    fs::path dir;
    Shown shown;
    GameObject* object = nullptr;
    MirtNotification* center = nullptr;
};

TEST_F(NotificationTest, InitWithoutDefaultSetsTheReminderButSchedulesNothing) {
    center->Init(false);
    EXPECT_EQ(center->m_notificationTitle, "Hello!");
    EXPECT_EQ(center->m_notificationDescription, "It's time to play");
    EXPECT_EQ(center->m_timeInWait, 86340);
    EXPECT_TRUE(Stored().reminders().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(Notification::kStoreKey));
}

TEST_F(NotificationTest, AddNotificationReplacesThePendingReminder) {
    // The clock is read on both sides of the call. The due time must lie between before + 3600 and
    // after + 3600, so the test still holds when a second ticks over in between.
    const int before = Now();
    center->Init(true);
    ASSERT_EQ(Stored().reminders().size(), 1u);
    const int firstId = Stored().reminders()[0].id;
    EXPECT_EQ(PlayerPrefs::GetInt(Notification::kStoreKey), firstId);

    MirtNotification::This()->AddNotification(3600, "Come back", "The salon is open");
    const int after = Now();
    // Kept in a local because r below refers into its list; a reference into the temporary
    // returned by Stored() would dangle.
    const ReminderStore store = Stored();
    ASSERT_EQ(store.reminders().size(), 1u) << "the default reminder is cancelled";
    const Reminder& r = store.reminders()[0];
    // A new id shows that the old reminder was dropped and another one added, not edited in place.
    EXPECT_NE(r.id, firstId);
    EXPECT_EQ(PlayerPrefs::GetInt(Notification::kStoreKey), r.id);
    EXPECT_EQ(r.title, "Come back");
    EXPECT_EQ(r.text, "The salon is open");
    EXPECT_GE(r.due, before + 3600);
    EXPECT_LE(r.due, after + 3600);
    EXPECT_EQ(r.channel, "vuvizaz_channel");
    ASSERT_EQ(store.channels().size(), 1u);
    EXPECT_EQ(store.channels()[0].name, "Vuvizaz Notification Center");
    EXPECT_EQ(store.channels()[0].description, "VuviZaz description of the channel");

    // The id must be in the store's file, not only in memory.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt(Notification::kStoreKey), r.id);
}

TEST_F(NotificationTest, DeniedPermissionSchedulesNothing) {
    setenv(Notification::kPermissionVariable, "denied", 1);
    center->Init(true);
    // Both routes are tried, the default reminder through Init(true) and a direct request, and
    // neither may leave a reminder or an id key behind.
    center->AddNotification(3600, "Come back", "The salon is open");
    EXPECT_TRUE(Stored().reminders().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(Notification::kStoreKey));
}

TEST_F(NotificationTest, SecondInitKeepsTheFirstWrapper) {
    center->Init(false);
    INotification* first = center->mi_notification;
    ASSERT_NE(first, nullptr);
    center->Init(false);
    // The same pointer together with a component count of one shows that the second Init neither
    // replaced the wrapper nor added another beside it.
    EXPECT_EQ(center->mi_notification, first);
    EXPECT_EQ(object->GetComponents<Notification>().size(), 1u);

    auto* other = GameObject::Create("other")->AddComponent<MirtNotification>();
    // Init(true) on the first center would schedule the default reminder. Here center already
    // holds This(), so the second one must get no wrapper and write no reminder.
    other->Init(true);
    EXPECT_EQ(MirtNotification::This(), center);
    EXPECT_TRUE(other->gameObject()->GetComponents<Notification>().empty());
    EXPECT_TRUE(Stored().reminders().empty());
}

TEST_F(NotificationTest, DueReminderIsShownAtStartAndForgotten) {
    {
        ReminderStore store(dir / ReminderStore::kFileName);
        store.Add("Later", "Not yet", Now() + 3600, "vuvizaz_channel");
        // Due a minute ago, so it counts as missed at start, while the reminder above is still an
        // hour away and has to survive.
        store.Add("Missed you", "Come and play", Now() - 60, "vuvizaz_channel");
        ASSERT_TRUE(store.Save());
    }
    center->Init(false);
    EXPECT_EQ(shown, (Shown{{"Missed you", "Come and play"}}));
    const ReminderStore store = Stored();
    ASSERT_EQ(store.reminders().size(), 1u);
    EXPECT_EQ(store.reminders()[0].title, "Later");

    // A new reminder never reuses an id handed out before.
    center->AddNotification(3600, "t", "d");
    // The two Add calls above took two ids and one of those reminders is already forgotten, so the
    // new id has to lie above 2 and not fill the gap.
    EXPECT_GT(PlayerPrefs::GetInt(Notification::kStoreKey), 2);
}

TEST_F(NotificationTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Three kinds of damage: text that does not parse, valid JSON with an array at the root, and
    // the expected shape with a string where the id should be a number.
    const std::vector<std::string> corrupt = {
        "{not json",
        "[]",
        R"({"nextId": 1, "channels": [], "reminders": [{"id": "1", "title": "t", "text": "d", "due": 0,
            "channel": ""}]})",
    };
    for (const std::string& content : corrupt) {
        SCOPED_TRACE(content);
        // The previous round leaves its moved-aside file and a newly saved store. Both start with
        // the store's file name and must go, or the count of one below would include them. Paths
        // are collected first so that the directory does not change while it is being iterated.
        std::vector<fs::path> earlier;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind(ReminderStore::kFileName, 0) == 0)
                earlier.push_back(entry.path());
        for (const fs::path& path : earlier)
            fs::remove(path);
        const fs::path file = dir / ReminderStore::kFileName;
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before Init reads it.
        std::ofstream(file) << content;

        Notification* wrapper = GameObject::Create("wrapper")->AddComponent<Notification>();
        wrapper->Init();
        EXPECT_TRUE(shown.empty());
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("reminders.json.corrupt-", 0) == 0)
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0]);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content) << "kept as it was";

        // The wrapper takes title, text and then the delay, unlike the center, which takes the
        // delay first. One stored reminder shows that the store works again after the damage.
        wrapper->AddNotification("t", "d", 60);
        EXPECT_EQ(Stored().reminders().size(), 1u);
    }
}

// The data folder's files hold the client's ids: they are the user's alone, whatever the umask.
TEST_F(NotificationTest, DataFilesAreMadePrivate) {
    const mode_t umaskBefore = umask(0);
    center->Init(true);
    DeviceId::Get(dir);
    umask(umaskBefore);
    for (const char* name : {ReminderStore::kFileName, "reminders.json.lock", DeviceId::kFileName}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(dir / name));
        EXPECT_EQ(fs::status(dir / name).permissions(), fs::perms(0600));
    }
}

TEST(FileLockTest, TakesAFreeLockAndGivesUpOnAHeldOneInBoundedTime) {
    std::string pattern = (fs::temp_directory_path() / "salon-lock-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path file = dir / "data.lock";
    {
        const FileLock first(file, std::chrono::milliseconds(0));
        EXPECT_TRUE(first.held()) << first.error();
        // Another descriptor, as another process would have: flock keeps them apart even in one process.
        const FileLock second(file, std::chrono::milliseconds(20));
        EXPECT_FALSE(second.held());
        EXPECT_NE(second.error().find("held by another process"), std::string::npos) << second.error();
    }
    {
        const FileLock again(file, std::chrono::milliseconds(0));
        EXPECT_TRUE(again.held()) << "the lock is given back at the end of its scope: " << again.error();
    }
    // A lock file left read-only still serves: flock needs only read access. Checked as an unprivileged
    // user when the tests run as root, who may open any file for writing.
    fs::permissions(file, fs::perms(0444));
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0) {
        ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(2);
        _exit(FileLock(file, std::chrono::milliseconds(0)).held() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a read-only lock file was not usable";

    const FileLock inFolder(dir / "missing" / "data.lock", std::chrono::milliseconds(0));
    EXPECT_TRUE(inFolder.held()) << "the folder is made: " << inFolder.error();
    std::ofstream(dir / "file") << "not a folder";
    const FileLock nowhere(dir / "file" / "data.lock", std::chrono::milliseconds(0));
    EXPECT_FALSE(nowhere.held());
    EXPECT_NE(nowhere.error().find("cannot create"), std::string::npos) << nowhere.error();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

// Two instances on one data folder, each changing the reminders many times at once: no change is lost and
// the replaced reminder never stays behind.
class ReminderInstancesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "salon-instances-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // Runs `change(wrapper, instance, round)` kRounds times in each of two processes at once; the store
    // must be closed here.
    void RunTwoInstances(const std::function<void(Notification&, int, int)>& change) {
        std::vector<pid_t> children;
        for (int instance = 0; instance < 2; ++instance) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                Engine::Application::SetPersistentDataPath(dir);
                if (!PlayerPrefs::Open(dir)) _exit(1);
                Notification wrapper;
                for (int round = 0; round < kRounds; ++round)
                    change(wrapper, instance, round);
                PlayerPrefs::Close();
                _exit(0);
            }
            children.push_back(pid);
        }
        for (const pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
    }
    ReminderStore Stored() const {
        ReminderStore store(dir / ReminderStore::kFileName);
        store.Load();
        return store;
    }

    static constexpr int kRounds = 60;
    fs::path dir;
};

TEST_F(ReminderInstancesTest, ChannelsRegisteredAtOnceAreAllKept) {
    RunTwoInstances([](Notification& wrapper, int instance, int round) {
        wrapper.RegisterNotificationChannel(Str("channel-", instance, "-", round), "name", "description");
    });
    const ReminderStore store = Stored();
    std::set<std::string> ids;
    for (const ReminderChannel& c : store.channels())
        ids.insert(c.id);
    EXPECT_EQ(ids.size(), 2u * kRounds);
}

TEST_F(ReminderInstancesTest, ReplacingAtOnceLeavesOneReminderNamedByTheStoredId) {
    RunTwoInstances([](Notification& wrapper, int instance, int round) {
        wrapper.RemoveScheduledNotification();
        wrapper.AddNotification(Str("from ", instance), Str("round ", round), 3600);
    });
    const ReminderStore store = Stored();
    EXPECT_EQ(store.nextId(), 2 * kRounds + 1) << "every reminder got an id of its own";
    ASSERT_EQ(store.reminders().size(), 1u) << "replaced reminders stayed behind";
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt(Notification::kStoreKey), store.reminders()[0].id);
    PlayerPrefs::Close();
}

// Without the lock, the change is made all the same and the log says why.
TEST_F(ReminderInstancesTest, HeldLockIsLoggedAndTheReminderStillScheduled) {
    Engine::Application::SetPersistentDataPath(dir);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    const FileLock other(ReminderStore(dir / ReminderStore::kFileName).lockFile(),
                         std::chrono::milliseconds(0));
    ASSERT_TRUE(other.held());
    Notification wrapper;
    testing::internal::CaptureStderr();
    wrapper.AddNotification("t", "d", 60);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("without the lock"), std::string::npos) << log;
    ASSERT_EQ(Stored().reminders().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt(Notification::kStoreKey), Stored().reminders()[0].id);
    PlayerPrefs::Close();
}

}  // namespace
