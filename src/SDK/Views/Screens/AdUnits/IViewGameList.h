#pragma once
// The full-screen list of the maker's games, as the game-top bar opens it. The list lives under the SDK's
// full-screen host; the bar initialises it and passes it the language and orientation changes.
#include "SDK/Callbacks.h"
#include "SDK/Views/MirtViews.h"

namespace Mirt::SDK::UI {

class IViewGameList : public IViewOrientation {
public:
    static constexpr const char* kInterfaceName = "IViewGameList";
    // onPause runs when the list has covered the screen, onFinish when it has closed; either may be empty.
    virtual void Show(DL_OnDone onPause, DL_OnDone onFinish) = 0;
    // Downloads the next missing icon, if any.
    virtual void LoaderTextures() = 0;
    static inline IViewGameList* mi_this = nullptr;
};

}  // namespace Mirt::SDK::UI

namespace Engine {
template <>
struct FieldCodec<Mirt::SDK::UI::IViewGameList*> : Mirt::SDK::UI::ViewRefCodec<Mirt::SDK::UI::IViewGameList> {
};
}  // namespace Engine
