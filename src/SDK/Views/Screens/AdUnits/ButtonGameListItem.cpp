#include "SDK/Views/Screens/AdUnits/ButtonGameListItem.h"

namespace Mirt::SDK::UI {

void ButtonGameListItem::OnClick() {
    AButton::OnClick();
    // A copy: the entry may hand the button a new callback.
    DL_OnDone onDone = __onDone;
    if (onDone) onDone();
}

}  // namespace Mirt::SDK::UI
