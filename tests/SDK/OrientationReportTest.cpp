// The platform reports a turn of the screen from its own thread: the SDK hands the report to the main
// thread, where the view root is looked up and told, so a root let go on the main thread meanwhile is never
// touched from the platform's thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "SDK/MirtSDK.h"
#include "SDK/Platforms/IClientAds.h"
#include "SDK/UMTD.h"
#include "SDK/Views/MirtViews.h"
#include "Support/QuietClient.h"

namespace {
namespace fs = std::filesystem;
using Mirt::SDK::UI::IMirtViews;
using Mirt::SDK::UI::MirtViews;

using SdkTesting::QuietClient;

// A view root that notes which thread told it of the turn.
struct RecordingViews : IMirtViews {
    int orientation = 0;
    std::thread::id toldOn;
    Engine::AnimationCurve curve;
    Engine::Camera* camera() const override { return nullptr; }
    float xLeft() const override { return 0; }
    Engine::Vector2 screenFullSize() const override { return {0, 0}; }
    const Engine::AnimationCurve& acButtonClick() const override { return curve; }
    const Engine::AnimationCurve& acLerpScroll() const override { return curve; }
    Engine::Color GetButtonColorActive() override { return {}; }
    Engine::Color GetButtonColorDisabled() override { return {}; }
    void ChangeOrientation(int o) override {
        orientation = o;
        toldOn = std::this_thread::get_id();
    }
    void SetLanguage() override {}
    float GetWidthTextMesh(const Engine::TextMesh*) override { return 0; }
    float GetWidthTextMeshWithSpace(const Engine::TextMesh*) override { return 0; }
};

class OrientationReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("salon-orientation-test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Engine::Runtime::ResetForTest();
        Engine::RuntimeSettings settings;
        settings.dataDir = dir;
        ASSERT_TRUE(Engine::Runtime::Start(settings));
        Engine::GameObject::Create("center")->AddComponent<Mirt::UMTD>();
        Mirt::MirtSDK::Create(
            [](Mirt::SDK::Platforms::IOnMirtSDK*) { return std::make_unique<QuietClient>(); });
    }
    void TearDown() override {
        MirtViews::mi_this = nullptr;
        Engine::Runtime::ResetForTest();
        fs::remove_all(dir);
    }
    static void ReportFromThePlatformsThread(int orientation) {
        std::thread plugin([orientation] { Mirt::MirtSDK::Instance()->OnChangeOrientation(orientation); });
        plugin.join();
    }
    fs::path dir;
};

TEST_F(OrientationReportTest, TheViewRootHearsOfATurnOnTheMainThreadOnly) {
    RecordingViews views;
    MirtViews::mi_this = &views;
    ReportFromThePlatformsThread(MirtViews::_PORTRAIT);
    EXPECT_EQ(views.orientation, 0) << "the view root was told on the platform's thread";
    Engine::Runtime::Step(0.1f);
    EXPECT_EQ(views.orientation, MirtViews::_PORTRAIT);
    EXPECT_EQ(views.toldOn, std::this_thread::get_id());
}

TEST_F(OrientationReportTest, AViewRootLetGoBeforeTheReportArrivesIsNotTouched) {
    RecordingViews views;
    MirtViews::mi_this = &views;
    ReportFromThePlatformsThread(MirtViews::_LANDSCAPE_LEFT);
    // The root goes on the main thread before the queued report runs; the next root hears it instead.
    RecordingViews next;
    MirtViews::mi_this = &next;
    Engine::Runtime::Step(0.1f);
    EXPECT_EQ(views.orientation, 0);
    EXPECT_EQ(next.orientation, MirtViews::_LANDSCAPE_LEFT);
}

}  // namespace
