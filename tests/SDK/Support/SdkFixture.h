#pragma once
// A whole SDK run in the test process: the reference service on loopback with a certificate made for the
// run, a fresh data directory, the built Resources, and frames stepped with a fixed frame time while the
// replies arrive in real time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "Contents/ContentsComponents.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneManager.h"
#include "ReferenceService.h"
#include "SDK/Ads/BuildConfig.h"
#include "SDK/SdkComponents.h"

namespace SdkTesting {
namespace fs = std::filesystem;

class SdkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::ResetForTest();
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("salon-sdk-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        ASSERT_TRUE(RefService::MakeTestCertificate(dir, &cert, &key));
        ASSERT_TRUE(StartService());
        Engine::HttpClient::SetCaFile(cert.string());
        Mirt::SDK::Ads::BuildConfig::SetServicesOrigin(service.origin());

        Engine::RuntimeSettings settings;
        settings.resources = SALON_RESOURCES_DIR;
        settings.dataDir = dir / "data";
        ASSERT_TRUE(Engine::Runtime::Start(settings));
        // The start scene hands over to the game scene, so the game's components are known too.
        Mirt::RegisterSdkComponents();
        RegisterContentsComponents();
    }

    void TearDown() override {
        Engine::Runtime::ResetForTest();
        service.Stop();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Starts (or restarts, on the same port) the service.
    bool StartService() {
        RefService::Options options;
        options.certFile = cert;
        options.keyFile = key;
        options.port = port;
        options.repliesDir = REFERENCE_REPLIES_DIR;
        if (!service.Start(options)) return false;
        port = service.port();
        return true;
    }

    // One frame of dt seconds; a short real pause lets replies in flight arrive.
    void Step(float dt = 0.1f) {
        Engine::Runtime::Step(dt);
        if (Engine::HttpClient::Get().pending() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Steps(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i)
            Step(dt);
    }
    // Steps frames until done() or until `realSeconds` of wall time have passed; answers done().
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 20, float dt = 0.1f) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Step(dt);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    // Loads the start scene the way the app does.
    void LoadStartScene() {
        Engine::SceneManager::SetBuildList({"Scenes/Start", "Scenes/Game"});
        ASSERT_TRUE(Engine::SceneManager::LoadSceneNow(0));
    }
    static int ActiveBuildIndex() {
        Engine::Scene* s = Engine::SceneManager::GetActiveScene();
        return s ? s->buildIndex() : -1;
    }

    fs::path dir, cert, key;
    int port = 0;
    RefService::ReferenceService service;
};

// The names of a logged request's multipart fields, in body order.
inline std::vector<std::string> FieldNames(const RefService::LoggedRequest& r) {
    std::vector<std::string> names;
    for (const auto& [name, value] : r.fields)
        names.push_back(name);
    return names;
}

inline std::string Field(const RefService::LoggedRequest& r, const std::string& name) {
    for (const auto& [n, value] : r.fields)
        if (n == name) return value;
    return "<absent>";
}

}  // namespace SdkTesting
