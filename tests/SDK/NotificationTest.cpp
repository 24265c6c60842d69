// The daily reminder and the desktop's notification wrapper: what gets scheduled, replaced, withheld
// and shown at start.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Platform/Application.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/MirtNotification.h"
#include "SDK/Platforms/DesktopNotifier.h"
#include "SDK/Platforms/Notification.h"
#include "SDK/Platforms/ReminderStore.h"

namespace fs = std::filesystem;
using namespace Mirt;
using namespace Mirt::SDK::Platforms;
using Engine::GameObject;
using Engine::PlayerPrefs;
using Engine::Runtime;
using Engine::RuntimeSettings;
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
    const int before = Now();
    center->Init(true);
    ASSERT_EQ(Stored().reminders().size(), 1u);
    const int firstId = Stored().reminders()[0].id;
    EXPECT_EQ(PlayerPrefs::GetInt(Notification::kStoreKey), firstId);

    MirtNotification::This()->AddNotification(3600, "Come back", "The salon is open");
    const int after = Now();
    const ReminderStore store = Stored();
    ASSERT_EQ(store.reminders().size(), 1u) << "the default reminder is cancelled";
    const Reminder& r = store.reminders()[0];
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
    center->AddNotification(3600, "Come back", "The salon is open");
    EXPECT_TRUE(Stored().reminders().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(Notification::kStoreKey));
}

TEST_F(NotificationTest, SecondInitKeepsTheFirstWrapper) {
    center->Init(false);
    INotification* first = center->mi_notification;
    ASSERT_NE(first, nullptr);
    center->Init(false);
    EXPECT_EQ(center->mi_notification, first);
    EXPECT_EQ(object->GetComponents<Notification>().size(), 1u);

    auto* other = GameObject::Create("other")->AddComponent<MirtNotification>();
    other->Init(true);
    EXPECT_EQ(MirtNotification::This(), center);
    EXPECT_TRUE(other->gameObject()->GetComponents<Notification>().empty());
    EXPECT_TRUE(Stored().reminders().empty());
}

TEST_F(NotificationTest, DueReminderIsShownAtStartAndForgotten) {
    {
        ReminderStore store(dir / ReminderStore::kFileName);
        store.Add("Later", "Not yet", Now() + 3600, "vuvizaz_channel");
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
    EXPECT_GT(PlayerPrefs::GetInt(Notification::kStoreKey), 2);
}

TEST_F(NotificationTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::vector<std::string> corrupt = {
        "{not json",
        "[]",
        R"({"nextId": 1, "channels": [], "reminders": [{"id": "1", "title": "t", "text": "d", "due": 0,
            "channel": ""}]})",
    };
    for (const std::string& content : corrupt) {
        SCOPED_TRACE(content);
        std::vector<fs::path> earlier;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind(ReminderStore::kFileName, 0) == 0)
                earlier.push_back(entry.path());
        for (const fs::path& path : earlier)
            fs::remove(path);
        const fs::path file = dir / ReminderStore::kFileName;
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

        wrapper->AddNotification("t", "d", 60);
        EXPECT_EQ(Stored().reminders().size(), 1u);
    }
}

}  // namespace
