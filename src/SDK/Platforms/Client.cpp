#include "SDK/Platforms/Client.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "SDK/MirtEnums.h"
#include "SDK/Platforms/DeviceId.h"
#include "SDK/UMTD.h"

#ifndef SALON_BUNDLE_CODE
// Used when the build does not define its own bundle code.
#define SALON_BUNDLE_CODE "1"
#endif

namespace Mirt::SDK::Platforms {
using Engine::Debug;
using Engine::Str;

namespace {
// How often the worker looks at the window's shape.
constexpr auto kOrientationPoll = std::chrono::milliseconds(100);

// The referrer comes from outside the program: anything a referrer cannot be is dropped.
std::string ReadInstallReferrer() {
    const char* value = std::getenv(Client::kInstallReferrerVariable);
    if (value == nullptr) return {};
    std::string text = value;
    if (text.size() > Client::kMaxReferrerLength) {
        Debug::LogWarning(Str("install referrer: ", Client::kInstallReferrerVariable, " is longer than ",
                              Client::kMaxReferrerLength, " bytes; answering none"));
        return {};
    }
    // Read as unsigned so that bytes above 0x7f, as in UTF-8 text, compare as 128 to 255 and pass;
    // as signed values they would be negative and count as control characters.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            Debug::LogWarning(Str("install referrer: ", Client::kInstallReferrerVariable,
                                  " holds control characters; answering none"));
            return {};
        }
    }
    return text;
}

// Stands in for a missing receiver, so that every answer has somewhere to go.
class NoReceiver : public IOnMirtSDK {
public:
    void OnAddNetworkInit(int, bool, std::string) override {}
    void OnChangeOrientation(int) override {}
    void OnGetClientID(int, std::string, std::string, std::string) override {}
    void OnGetInstallRefferer(std::string) override {}
    void OnCheckPermissionCamera(int) override {}
    void OnCrashReport(std::string, std::string) override {}
};

IOnMirtSDK* OrNoReceiver(IOnMirtSDK* receiver) {
    // One object serves all clients without a receiver; it holds no state, so several threads may
    // call it.
    static NoReceiver none;
    if (receiver) return receiver;
    Debug::LogWarning("platform client: no receiver; its answers go nowhere");
    return &none;
}

// Main thread: SDL's clipboard belongs to its video subsystem.
void PutOnClipboard(const std::string& link) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Debug::Log(Str("shared link (no clipboard without video): ", link));
        return;
    }
    if (SDL_SetClipboardText(link.c_str()) != 0) {
        Debug::LogWarning(Str("shared link: clipboard refused it (", SDL_GetError(), "): ", link));
        return;
    }
    Debug::Log(Str("shared link put on the clipboard: ", link));
}
}  // namespace

Client::Client(IOnMirtSDK* receiver, bool isTesting, int contentRating)
    : receiver_(OrNoReceiver(receiver)),
      isTesting_(isTesting),
      contentRating_(contentRating),
      lastOrientation_(Engine::Screen::orientation()) {
    try {
        worker_ = std::thread([this] { Run(); });
    } catch (const std::system_error& e) {
        // Without a thread the answers come on the caller's thread; the orientation watch is off.
        Debug::LogError(Str("platform client: no worker thread (", e.what(), "); answering directly"));
        return;
    }
    // The client is made and let go on the main thread, where the frames wait, so `this` outlives each wait.
    lockstep_ = Engine::Lockstep::Registration([this] {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && !answering_); });
    });
}

Client::~Client() {
    lockstep_ = {};
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// Runs the job at once when there is no worker, and otherwise queues it. Exceptions are logged in
// both cases and do not reach the caller. Once stopping has begun, new jobs are discarded.
void Client::Post(std::function<void()> work) {
    if (!worker_.joinable()) {
        try {
            work();
        } catch (const std::exception& e) {
            Debug::LogError(Str("platform client: answer failed: ", e.what()));
        } catch (...) {
            Debug::LogError("platform client: answer failed with an unknown error");
        }
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void Client::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, kOrientationPoll, [this] { return stopping_ || !queue_.empty(); });
        while (!stopping_ && !queue_.empty()) {
            std::function<void()> work = std::move(queue_.front());
            queue_.pop_front();
            answering_ = true;
            lock.unlock();
            try {
                work();
            } catch (const std::exception& e) {
                Debug::LogError(Str("platform client: answer failed: ", e.what()));
            } catch (...) {
                Debug::LogError("platform client: answer failed with an unknown error");
            }
            work = nullptr;
            lock.lock();
            answering_ = false;
        }
        idle_.notify_all();
        if (stopping_) break;
        lock.unlock();
        PollOrientation();
        lock.lock();
    }
}

void Client::PollOrientation() {
    const int orientation = Engine::Screen::orientation();
    if (orientation == lastOrientation_) return;
    // Stored before the report, so a receiver that throws is not told of the same orientation
    // again at the next poll.
    lastOrientation_ = orientation;
    try {
        receiver_->OnChangeOrientation(orientation);
    } catch (const std::exception& e) {
        Debug::LogError(Str("platform client: orientation report failed: ", e.what()));
    } catch (...) {
        Debug::LogError("platform client: orientation report failed with an unknown error");
    }
}

// Gives the system name and kernel release, such as "Linux 6.1.0", not the name of the
// distribution.
std::string Client::OperatingSystemVersion() {
    utsname info{};
    if (uname(&info) != 0) {
        Debug::LogWarning("platform client: uname failed; operating system version 'Linux'");
        return "Linux";
    }
    return Str(info.sysname, " ", info.release);
}

std::string Client::BundleCode() {
    return SALON_BUNDLE_CODE;
}

void Client::GetClientID() {
    // Read here, on the caller's thread, where the data folder is set.
    std::filesystem::path dataDir = Engine::Application::persistentDataPath();
    // The id itself is fetched on the worker. Capturing this is sound because the destructor joins
    // the worker before the members go.
    Post([this, dataDir = std::move(dataDir)] {
        receiver_->OnGetClientID(kClientTypeAppGenerated, DeviceId::Get(dataDir), OperatingSystemVersion(),
                                 BundleCode());
    });
}

void Client::GetInstallRefferer(int storeType) {
    // The environment is read on the caller's thread, and the job carries its own copy of the
    // text.
    std::string referrer = ReadInstallReferrer();
    Post([this, referrer = std::move(referrer)] { receiver_->OnGetInstallRefferer(referrer); });
}

// Whatever the network, the answer is false with an empty text.
void Client::AddNetworkInit(int adNetworkType, std::string appId) {
    Post([this, adNetworkType] { receiver_->OnAddNetworkInit(adNetworkType, false, ""); });
}

// Echoes the requested value to the receiver and leaves lastOrientation_ alone, so the poll still
// reports a real change of the window.
void Client::ChangeOrientation(int screenOrientation) {
    Post([this, screenOrientation] { receiver_->OnChangeOrientation(screenOrientation); });
}

void Client::SetContentRating(int contentRating) {
    contentRating_.store(contentRating);
}

// Passes through two threads: the worker looks for the dispatcher, which then runs the clipboard
// call on the main thread. The jobs hold their own copy of the link and not this, so the second
// may run after the client is gone. Without a dispatcher the link is only logged.
void Client::SharedLink(std::string title, std::string link) {
    Post([link = std::move(link)] {
        if (UMTD::Exists()) {
            if (UMTD* dispatcher = UMTD::Instance()) {
                dispatcher->Enqueue([link] { PutOnClipboard(link); });
                return;
            }
        }
        Debug::Log(Str("shared link (no main-thread dispatcher for the clipboard): ", link));
    });
}

void Client::SharedImage(std::string titleOrUrl, std::string imageName, std::string imageType) {
    Debug::Log(Str("shared image '", imageName, "' (", imageType, "): no share sheet on this desktop"));
}

// Answers yes without asking the system.
void Client::CheckPermissionCamera() {
    Post([this] { receiver_->OnCheckPermissionCamera(static_cast<int>(EButtonResponse::_YES)); });
}

}  // namespace Mirt::SDK::Platforms
