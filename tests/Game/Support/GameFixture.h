#pragma once
// The app's two scenes played in the test process: the start scene starts the SDK (its services refused at
// once, so start-up takes the stored defaults), then the game scene runs with a fixed frame time. Taps land
// at screen points through the game camera; the URLs and the quit request stay inside the process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "Contents/C_Fader.h"
#include "Contents/ContentsComponents.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Meny/C_Meny.h"
#include "Contents/Other/C_Variable.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/Transform.h"
#include "SDK/Ads/BuildConfig.h"
#include "SDK/SdkComponents.h"

namespace GameTesting {
namespace fs = std::filesystem;

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        Engine::Runtime::ResetForTest();
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("salon-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        urlLog = dir / "urls.log";
        setenv("SALON_URL_LOG", urlLog.c_str(), 1);
        // Nothing listens on port 9: every request fails at once and the SDK goes on with its defaults.
        Mirt::SDK::Ads::BuildConfig::SetServicesOrigin("https://127.0.0.1:9");
        Engine::RuntimeSettings settings;
        settings.resources = SALON_RESOURCES_DIR;
        settings.dataDir = dir / "data";
        // Playback follows frame time, so what is playing is known exactly.
        settings.audio = Engine::AudioMode::Bookkeeping;
        ASSERT_TRUE(Engine::Runtime::Start(settings));
        ASSERT_EQ(Engine::Audio::mode(), Engine::AudioMode::Bookkeeping);
        Mirt::RegisterSdkComponents();
        RegisterContentsComponents();
    }

    void TearDown() override {
        unsetenv("SALON_URL_LOG");
        Engine::Runtime::ResetForTest();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The app from its start scene until the menu's first fade has begun (the gate still closed).
    void Launch(int width = 1280, int height = 720, bool render = false) {
        if (render) {
            ASSERT_TRUE(Engine::Graphics::InitHeadless(width, height));
        } else {
            Engine::Screen::SetSize(width, height);
        }
        Engine::SceneManager::SetBuildList({"Scenes/Start", "Scenes/Game"});
        ASSERT_TRUE(Engine::SceneManager::LoadSceneNow(0));
        // The platform layer answers the SDK from a thread of its own: give it real time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(C_Meny::mc_this && C_Fader::mc_this && C_Variable::mc_this) &&
               std::chrono::steady_clock::now() < until) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(C_Meny::mc_this && C_Fader::mc_this && C_Variable::mc_this)
            << "the game scene did not start";
        manager = C_GameMananger::mc_this;
        menu = C_Meny::mc_this;
        ASSERT_NE(manager, nullptr);
    }
    // Launched and the menu open to taps.
    void LaunchToMenu(int width = 1280, int height = 720, bool render = false) {
        ASSERT_NO_FATAL_FAILURE(Launch(width, height, render));
        ASSERT_TRUE(GateOpens());
    }

    static void Frame() { Engine::Runtime::Step(kFrame); }
    static void Seconds(float s) {
        for (float t = 0; t < s; t += kFrame)
            Frame();
    }
    static bool FramesUntil(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit && !done(); ++i)
            Frame();
        return done();
    }
    static bool Gate() { return C_Variable::Clik(); }
    static bool GateOpens() { return FramesUntil(Gate); }

    static Engine::Vector2 Pixel(Engine::Vector3 world) {
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Press on one frame, release on the next.
    static void TapAt(Engine::Vector2 pixel) {
        Engine::Input::FeedPointer(true, pixel);
        Frame();
        Engine::Input::FeedPointer(false, pixel);
        Frame();
    }
    static void Tap(const Engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        TapAt(Pixel(object->transform()->position()));
    }
    template <class C>
    static void Tap(const C* component) {
        ASSERT_NE(component, nullptr);
        Tap(component->gameObject());
    }

    fs::path dir, urlLog;
    C_GameMananger* manager = nullptr;
    C_Meny* menu = nullptr;
};

}  // namespace GameTesting
