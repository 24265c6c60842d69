// The desktop's platform client: answers come from its own thread in call order, the device id is kept,
// no ad network is granted, the window's shape is reported and shared links reach the clipboard.
#include "SDK/Platforms/Client.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"
#include "SDK/UMTD.h"

namespace fs = std::filesystem;
using namespace Mirt::SDK::Platforms;
using Engine::Str;

namespace {

// Records every answer with the thread it came on.
class Recorder : public IOnMirtSDK {
public:
    struct Answer {
        std::string what;
        std::thread::id thread;
    };
    std::string clientId, osVersion, bundleCode;
    int clientType = -1;

    void OnAddNetworkInit(int network, bool granted, std::string error) override {
        Add(Str("network ", network, " granted=", granted, " error='", error, "'"));
    }
    void OnChangeOrientation(int orientation) override { Add(Str("orientation ", orientation)); }
    void OnGetClientID(int type, std::string id, std::string os, std::string bundle) override {
        {
            std::lock_guard lock(mutex_);
            clientType = type;
            clientId = id;
            osVersion = os;
            bundleCode = bundle;
        }
        Add("client id");
    }
    void OnGetInstallRefferer(std::string referrer) override { Add("referrer '" + referrer + "'"); }
    void OnCheckPermissionCamera(int response) override { Add(Str("camera ", response)); }
    void OnCrashReport(std::string details, std::string error) override { Add("crash " + details); }

    // The first n answers; fewer if they do not come within a generous limit (a broken client).
    std::vector<Answer> WaitFor(size_t n) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, std::chrono::seconds(20), [&] { return answers_.size() >= n; });
        return answers_;
    }
    static std::vector<std::string> What(const std::vector<Answer>& answers) {
        std::vector<std::string> out;
        for (const Answer& a : answers)
            out.push_back(a.what);
        return out;
    }

private:
    void Add(std::string what) {
        {
            std::lock_guard lock(mutex_);
            answers_.push_back({std::move(what), std::this_thread::get_id()});
        }
        arrived_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<Answer> answers_;
};

// xxxxxxxx-xxxx-4xxx-Nxxx-xxxxxxxxxxxx, lower-case hex, N one of 8 9 a b.
bool IsUuid4(const std::string& id) {
    const std::string shape = "xxxxxxxx-xxxx-4xxx-Nxxx-xxxxxxxxxxxx";
    if (id.size() != shape.size()) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        const bool ok = shape[i] == 'x'   ? hex
                        : shape[i] == 'N' ? std::string("89ab").find(c) != std::string::npos
                                          : c == shape[i];
        if (!ok) return false;
    }
    return true;
}

std::string FileText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "salon-client-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Engine::Runtime::ResetForTest();
        Engine::Application::SetPersistentDataPath(dir);
        Engine::Runtime::Start({});
    }
    void TearDown() override {
        Engine::Runtime::ResetForTest();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // The id that a fresh client answers, as a new run would ask for it.
    static std::string ClientIdOfANewRun() {
        Recorder recorder;
        Client client(&recorder, false, 0);
        client.GetClientID();
        EXPECT_EQ(recorder.WaitFor(1).size(), 1u);
        return recorder.clientId;
    }
    fs::path dir;
};

TEST_F(ClientTest, AnswersComeInCallOrderFromOneOtherThread) {
    setenv(Client::kInstallReferrerVariable, "utm_source=test", 1);
    Recorder recorder;
    Client client(&recorder, true, 0);
    client.ChangeOrientation(4);
    client.GetInstallRefferer(0);
    for (int network = 3; network <= 8; ++network)
        client.AddNetworkInit(network, Str("app-", network));
    client.CheckPermissionCamera();
    client.GetClientID();
    const std::vector<Recorder::Answer> answers = recorder.WaitFor(10);
    unsetenv(Client::kInstallReferrerVariable);

    EXPECT_EQ(
        Recorder::What(answers),
        (std::vector<std::string>{
            "orientation 4", "referrer 'utm_source=test'", "network 3 granted=0 error=''",
            "network 4 granted=0 error=''", "network 5 granted=0 error=''", "network 6 granted=0 error=''",
            "network 7 granted=0 error=''", "network 8 granted=0 error=''", "camera 0", "client id"}));
    ASSERT_FALSE(answers.empty());
    EXPECT_NE(answers[0].thread, std::this_thread::get_id());
    for (const Recorder::Answer& a : answers)
        EXPECT_EQ(a.thread, answers[0].thread) << a.what;
    EXPECT_EQ(recorder.clientType, Client::kClientTypeAppGenerated);
    EXPECT_EQ(recorder.osVersion.rfind("Linux ", 0), 0u) << recorder.osVersion;
    EXPECT_FALSE(recorder.bundleCode.empty());
}

TEST_F(ClientTest, DeviceIdIsKeptAcrossRunsAndRenewedWhenTheFileIsGarbage) {
    const std::string first = ClientIdOfANewRun();
    EXPECT_TRUE(IsUuid4(first)) << first;
    EXPECT_EQ(ClientIdOfANewRun(), first);
    EXPECT_EQ(FileText(dir / "device-id"), first + "\n");

    const std::string v1 = first.substr(0, 14) + "1" + first.substr(15);
    for (const std::string& garbage : {std::string(), std::string("not an id\n"), first.substr(1), v1}) {
        SCOPED_TRACE("file held '" + garbage + "'");
        std::ofstream(dir / "device-id", std::ios::trunc) << garbage;
        const std::string renewed = ClientIdOfANewRun();
        EXPECT_TRUE(IsUuid4(renewed)) << renewed;
        EXPECT_NE(renewed, first);
        EXPECT_EQ(FileText(dir / "device-id"), renewed + "\n");
    }
}

TEST_F(ClientTest, DeviceIdLivesForTheRunWhenTheFolderCannotBeWritten) {
    std::ofstream(dir / "plain-file") << "x";
    Engine::Application::SetPersistentDataPath(dir / "plain-file" / "data");
    const std::string id = ClientIdOfANewRun();
    EXPECT_TRUE(IsUuid4(id)) << id;
    EXPECT_EQ(ClientIdOfANewRun(), id);
}

TEST_F(ClientTest, ReportsWhenTheWindowTurnsBetweenPortraitAndLandscape) {
    Recorder recorder;
    Client client(&recorder, false, 0);
    Engine::Screen::SetSize(720, 1280);
    EXPECT_EQ(Recorder::What(recorder.WaitFor(1)), (std::vector<std::string>{"orientation 1"}));
    Engine::Screen::SetSize(1024, 768);
    EXPECT_EQ(Recorder::What(recorder.WaitFor(2)),
              (std::vector<std::string>{"orientation 1", "orientation 3"}));
}

TEST_F(ClientTest, SharedLinkReachesTheClipboardThroughTheMainThread) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Engine::GameObject::Create("dispatcher")->AddComponent<Mirt::UMTD>();
    {
        Recorder recorder;
        Client client(&recorder, false, 0);
        const std::string link = "https://example.org/salon?from=share";
        client.SharedLink("Hair salon", link);
        std::string clipboard;
        for (int frame = 0; frame < 5000 && clipboard != link; ++frame) {
            Engine::Runtime::Step(1.0 / 60);
            char* text = SDL_GetClipboardText();
            clipboard = text ? text : "";
            SDL_free(text);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(clipboard, link);
    }
    Engine::Runtime::ResetForTest();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
