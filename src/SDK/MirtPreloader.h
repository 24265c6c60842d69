#pragma once
// The start scene: makes sure the SDK exists, waits for its start-up (which answers within the gate of
// MirtCenter.h, whatever the network does), fades to black and loads the game.
// When the central object cannot be made (its template missing or broken) the start-up never answers, so
// the run ends through Application::QuitWithError instead of staying on the blank start screen.
#include "Engine/Scene/Component.h"
#include "SDK/Callbacks.h"

namespace Mirt {

class MirtPreloader : public Engine::Behaviour {
    COMPONENT_TYPE(MirtPreloader)
public:
    static constexpr int kGameSceneBuildIndex = 1;

    void Start() override;

    // Runs onDone at once when the SDK exists, otherwise once it has started.
    static void IsMirt(DL_OnDone onDone);
    static void CreateMirt(DL_OnDone onDone);
    static void LoadNextScena();
};

}  // namespace Mirt
