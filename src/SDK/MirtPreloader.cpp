#include "SDK/MirtPreloader.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Scene/SceneManager.h"
#include "SDK/MirtCenter.h"
#include "SDK/Views/Fader.h"

namespace Mirt {

void MirtPreloader::Start() {
    IsMirt(LoadNextScena);
}

void MirtPreloader::IsMirt(DL_OnDone onDone) {
    if (MirtCenter::This()) {
        if (onDone) onDone();
        return;
    }
    CreateMirt(std::move(onDone));
}

void MirtPreloader::CreateMirt(DL_OnDone onDone) {
    MirtCenter::Create([onDone](EMirtResult) {
        if (onDone) onDone();
    });
    // A central object that could not be made never answers: the start scene would stay blank for good.
    if (!MirtCenter::This())
        Engine::Application::QuitWithError(
            "MirtPreloader: the SDK's central object \"Mirt/mirtCenter\" could not be made; the game cannot "
            "start");
}

void MirtPreloader::LoadNextScena() {
    auto load = [] { Engine::SceneManager::LoadScene(kGameSceneBuildIndex); };
    SDK::UI::IFader* fader = SDK::UI::Fader::This();
    if (!fader) {
        // Without the SDK's views there is nothing to fade with; the game still starts.
        Engine::Debug::LogWarning("MirtPreloader: no SDK fader; loading the game scene without a fade");
        load();
        return;
    }
    fader->StartingTo50(load);
}

}  // namespace Mirt
