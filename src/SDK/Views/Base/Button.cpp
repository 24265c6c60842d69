/*
 * Runs the callback inside the call itself, starting no routine.
 */
#include "SDK/Views/Base/Button.h"

namespace Mirt::SDK::UI {

void Button::Click(UI::OnClick onClick) {
    if (onClick) onClick(this);
}

}  // namespace Mirt::SDK::UI
