#pragma once
// The install button of one game-list entry: after its press it reports to the view like every button,
// then tells its entry, which opens the game's page.
#include "SDK/Callbacks.h"
#include "SDK/Views/Base/AButton.h"

namespace Mirt::SDK::UI {

class ButtonGameListItem : public AButton {
    COMPONENT_TYPE(ButtonGameListItem)
public:
    DL_OnDone __onDone;

    void SetCallBack(DL_OnDone onDone) { __onDone = std::move(onDone); }
    // The view's handler first (the button is busy while it runs), then the entry's.
    void OnClick() override;
};

}  // namespace Mirt::SDK::UI
