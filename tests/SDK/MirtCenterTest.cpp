// The central facade's own answers: sound switches, store links, and the one-slot camera question.
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Platform/Application.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "SDK/Ads/DevInfo.h"
#include "SDK/MirtCenter.h"
#include "SDK/MirtSDK.h"
#include "SDK/Platforms/Platform.h"
#include "SDK/UMTD.h"
#include "SDK/VuviZaz.h"
#include "Support/QuietClient.h"

namespace {
namespace fs = std::filesystem;
using Engine::PlayerPrefs;
using Mirt::EButtonResponse;
using Mirt::EStoreType;
using Mirt::SDK::Platforms::Platform;

class MirtCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("salon-center-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Engine::Runtime::ResetForTest();
        Engine::RuntimeSettings settings;
        settings.dataDir = dir;
        Engine::Runtime::Start(settings);
        object = Engine::GameObject::Create("center");
        object->AddComponent<Mirt::UMTD>();
        center = object->AddComponent<Mirt::MirtCenter>();
        ads = object->AddComponent<Mirt::VuviZaz>();
        ads->Init();
    }
    void TearDown() override {
        Engine::Runtime::ResetForTest();
        fs::remove_all(dir);
    }
    fs::path dir;
    Engine::GameObject* object = nullptr;
    Mirt::MirtCenter* center = nullptr;
    Mirt::VuviZaz* ads = nullptr;
};

// The store holds 0 for on and 1 for off, so SetMusic(false) writes 1. The fallback of -1 tells a
// written 0 from a key that was never there, and the sound switch must not move with the music.
TEST_F(MirtCenterTest, SoundSwitchesAreStoredInvertedAndDefaultToOn) {
    EXPECT_TRUE(center->GetMusic());
    EXPECT_TRUE(center->GetSound());
    EXPECT_EQ(PlayerPrefs::GetInt("mk_musicMirtSetting", -1), 0) << "the first read writes the default";
    EXPECT_EQ(PlayerPrefs::GetInt("mk_soundMirtSetting", -1), 0);
    center->SetMusic(false);
    EXPECT_EQ(PlayerPrefs::GetInt("mk_musicMirtSetting", -1), 1);
    EXPECT_FALSE(center->GetMusic());
    EXPECT_TRUE(center->GetSound());
    center->SetMusic(true);
    EXPECT_TRUE(center->GetMusic());
}

TEST_F(MirtCenterTest, StoreLinksFollowTheStoreType) {
    Mirt::SDK::Ads::DevInfo::Create("com.vuvizaz.salon", EStoreType::_GOOGLE_PLAY);
    // Each row gives the three links for one store: the page for rating, the site link and the
    // publisher's other games. The Huawei row expects its rating page for the last one too, so the
    // publisher's name plays no part there.
    struct Case {
        EStoreType store;
        std::string rate, site, more;
    } cases[] = {
        {EStoreType::_GOOGLE_PLAY, "market://details?id=com.vuvizaz.salon",
         "https://s.example/googlePlay/com.vuvizaz.salon", "market://search?q=pub:Vuvizaz"},
        {EStoreType::_HUAWEI, "https://appgallery.huawei.com/marketshare/app/Ccom.vuvizaz.salon",
         "https://s.example/huawei/com.vuvizaz.salon",
         "https://appgallery.huawei.com/marketshare/app/Ccom.vuvizaz.salon"},
        {EStoreType::_AMAZON, "https://www.amazon.com/gp/product/com.vuvizaz.salon",
         "https://s.example/amazon/com.vuvizaz.salon",
         "https://www.amazon.com/s?i=mobile-apps&rh=p_4%3AVuvizaz"},
        {EStoreType::_APPLE, "",
         "https://s.example"
         "com.vuvizaz.salon",
         ""},
    };
    for (const Case& c : cases) {
        // The link functions are static and take the store type from the ads component, so setting
        // this field is enough to switch between rows.
        ads->me_storeType = c.store;
        EXPECT_EQ(Platform::GetPathRateApp(), c.rate) << static_cast<int>(c.store);
        EXPECT_EQ(Platform::GetUrlSite("https://s.example"), c.site) << static_cast<int>(c.store);
        EXPECT_EQ(Platform::GetUrlMoreGames("Vuvizaz"), c.more) << static_cast<int>(c.store);
    }
}

// Answers the camera question only when the test says so, on a thread of its own.
struct CameraClient : SdkTesting::QuietClient {
    Mirt::SDK::Platforms::IOnMirtSDK* receiver;
    int* asked;
    CameraClient(Mirt::SDK::Platforms::IOnMirtSDK* r, int* a) : receiver(r), asked(a) {}
    void CheckPermissionCamera() override { ++*asked; }
    void AppQuit() override {}
};

TEST_F(MirtCenterTest, CameraQuestionIsOneAtATime) {
    int asked = 0;
    Mirt::MirtSDK::Create(
        [&](Mirt::SDK::Platforms::IOnMirtSDK* r) { return std::make_unique<CameraClient>(r, &asked); });
    Mirt::MirtCenter::mi_this = center;
    std::vector<std::string> answers;
    center->CheckPermissionCamera(
        [&](EButtonResponse r) { answers.push_back("first " + std::to_string(int(r))); });
    center->CheckPermissionCamera(
        [&](EButtonResponse r) { answers.push_back("second " + std::to_string(int(r))); });
    EXPECT_EQ(asked, 1) << "a pending question ignores the second";

    std::thread plugin([] { Mirt::MirtSDK::Instance()->OnCheckPermissionCamera(0); });
    plugin.join();
    EXPECT_TRUE(answers.empty()) << "the answer waits for the main thread";
    Engine::Runtime::Step(0.1);
    EXPECT_EQ(answers, std::vector<std::string>{"first 0"});

    center->CheckPermissionCamera(
        [&](EButtonResponse r) { answers.push_back("third " + std::to_string(int(r))); });
    EXPECT_EQ(asked, 2) << "answered questions free the slot";
}

}  // namespace
