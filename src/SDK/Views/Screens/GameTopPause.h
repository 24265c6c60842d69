#pragma once
// The one thing the service screens ask of the game-top bar: to pause while a screen covers the game. The
// bar registers itself here when it exists; until then there is nothing to pause.
namespace Mirt::SDK::UI {

class IViewGameTopPause {
public:
    virtual ~IViewGameTopPause() = default;
    virtual bool isShowing() const = 0;
    virtual void SetPause(bool isPause) = 0;

    static inline IViewGameTopPause* mi_bar = nullptr;
    static void Pause(bool isPause) {
        if (mi_bar) mi_bar->SetPause(isPause);
    }
    // Only a bar on screen is paused and resumed.
    static void PauseIfShowing(bool isPause) {
        if (mi_bar && mi_bar->isShowing()) mi_bar->SetPause(isPause);
    }
};

}  // namespace Mirt::SDK::UI
