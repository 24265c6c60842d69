#pragma once
// Shared set-up of the SDK's store and network tests: a store in a temporary folder, the reference service
// over HTTPS on loopback with a certificate made for the run, a live routine host, and frame stepping in
// which replies arrive without frame time passing, so that waits measured in frame time stay exact.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "ReferenceService.h"
#include "SDK/Ads/BuildConfig.h"
#include "SDK/Ads/DevInfo.h"
#include "SDK/Ads/dbLocal.h"
#include "SDK/Net/NetBase.h"
#include "SDK/Net/NetRequest.h"
#include "SDK/VuviZaz.h"

namespace SdkTest {

namespace fs = std::filesystem;

inline constexpr const char* kAccountId = "acc&1 2";
inline constexpr const char* kToken = "s3cr3t/token=+x";
inline constexpr const char* kPackage = "com.example.salon";

class RoutineHost : public Engine::Behaviour {
    COMPONENT_TYPE(RoutineHost)
};

inline std::vector<std::string> FieldNames(const RefService::LoggedRequest& request) {
    std::vector<std::string> names;
    for (const auto& field : request.fields)
        names.push_back(field.first);
    return names;
}

inline std::optional<std::string> FieldOf(const RefService::LoggedRequest& request, const std::string& name) {
    for (const auto& field : request.fields)
        if (field.first == name) return field.second;
    return std::nullopt;
}

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::ResetForTest();
        dir_ = fs::temp_directory_path() / ("salon-sdk-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        Engine::RuntimeSettings settings;
        settings.dataDir = dir_;
        ASSERT_TRUE(Engine::Runtime::Start(settings));
    }
    void TearDown() override {
        Engine::Runtime::ResetForTest();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

class NetFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        fs::path cert, key;
        ASSERT_TRUE(RefService::MakeTestCertificate(dir_, &cert, &key));
        RefService::Options options;
        options.certFile = cert;
        options.keyFile = key;
        options.repliesDir = REFERENCE_REPLIES_DIR;
        ASSERT_TRUE(service.Start(options));
        Engine::HttpClient::SetCaFile(cert.string());
        Mirt::SDK::Ads::BuildConfig::SetServicesOrigin(service.origin());

        Engine::GameObject* center = Engine::GameObject::Create("center");
        host = center->AddComponent<RoutineHost>();
        ads = center->AddComponent<Mirt::VuviZaz>();
        ads->m_vuviZazAccountId = kAccountId;
        ads->m_vuviZazToken = kToken;
        ads->Init();
    }
    void TearDown() override {
        Engine::Runtime::ResetForTest();
        service.Stop();
        StoreFixture::TearDown();
    }

    // The SDK pieces the requests read, created as the bootstrap does, with the plugin's identity given.
    Mirt::SDK::Net::NetRequest* CreateSdk() {
        Mirt::SDK::Ads::dbLocal::Create();
        Mirt::SDK::Net::NetRequest::Create(host, Mirt::SDK::Net::NetBase::MakeAuthToken(kAccountId, kToken));
        Mirt::SDK::Ads::DevInfo::Create(kPackage, Mirt::EStoreType::_AMAZON);
        Mirt::SDK::Ads::DevInfo::Instance()->OnCreate(2, "gaid-1", "14", "77");
        return Mirt::SDK::Net::NetRequest::This();
    }

    // Zero-length frames while anything is in flight, then one more, so every reply has been handled.
    void Settle() {
        for (int i = 0; i < 20000; ++i) {
            bool busy = Engine::HttpClient::Get().pending() > 0;
            Engine::Runtime::Step(0);
            if (!busy && Engine::HttpClient::Get().pending() == 0) return;
            if (busy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "requests still in flight";
    }

    // Frames of dt seconds, each settled, until pred holds or maxSeconds of frame time have passed.
    template <class Pred>
    bool AdvanceUntil(Pred pred, double maxSeconds, double dt = 0.1) {
        Settle();
        for (int frames = static_cast<int>(maxSeconds / dt + 0.5); frames > 0 && !pred(); --frames) {
            Engine::Runtime::Step(dt);
            Settle();
        }
        return pred();
    }
    void Advance(double seconds) {
        AdvanceUntil([] { return false; }, seconds);
    }

    RefService::ReferenceService service;
    RoutineHost* host = nullptr;
    Mirt::VuviZaz* ads = nullptr;
};

}  // namespace SdkTest
