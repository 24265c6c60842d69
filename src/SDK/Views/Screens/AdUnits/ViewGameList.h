#pragma once
// The full-screen, scrolling list of the maker's games that the game-top bar opens: one entry per rule of
// the game-top scenario, built at the first opening that finds rules and reused for the rest of the run.
// It is switched in and out behind the SDK fader, its taps come through its scroll, and its icons are
// fetched one at a time in list order (the retry rules are GameTopListItem's).
//
// Draw order: sorting orders 1010 (backdrop) to 1080 (close button), under the parental gate (1100) that an
// install can ask for and the quit prompt (1200); the entries lie at local z -0.1 in the content, the close
// button in front of them at -0.2, the scroll's collider behind both.
#include <vector>

#include "Engine/Core/Math.h"
#include "SDK/Callbacks.h"
#include "SDK/Views/Base/AView.h"
#include "SDK/Views/Screens/AdUnits/IScroll.h"
#include "SDK/Views/Screens/AdUnits/IViewGameList.h"

namespace Engine {
class Collider2D;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Mirt::SDK::UI {

class GameTopListItem;
class Scroll;

class ViewGameList : public AView, public IViewGameList {
    COMPONENT_TYPE(ViewGameList)
public:
    static constexpr float _PPU_CLOSED_PORTRAIT = 1200;
    static constexpr float _PPU_CLOSED_LANDSCAPE = 800;
    static constexpr Engine::Vector2 _CARD_PORTRAIT{0.8f, 0.3f};
    static constexpr Engine::Vector2 _CARD_LANDSCAPE{1.06f, 0.44f};
    static constexpr float _PPU_CARD = 500;

    Engine::SpriteRenderer* mc_spRenFon = nullptr;
    Engine::SpriteRenderer* mh_spRenButClosed = nullptr;  // carries the _QUIT button
    Engine::Transform* mh_transParentScroll = nullptr;    // the entries' parent, moved by the scroll
    Scroll* mc_scroll = nullptr;
    GameTopListItem* mc_gameTopListItemOR = nullptr;  // the entry template
    std::vector<GameTopListItem*> ml_items;           // in rule order
    DL_OnDone mDL_onFinish;
    // Kept with the scroll; the list drives mc_scroll itself.
    Engine::Collider2D* m_collider2D = nullptr;
    IScroll* mi_scroll = nullptr;

    static IViewGameList* This() { return mi_this; }

    void Bind(Engine::Fields& f) override;

    using AView::Show;
    // IViewGameList
    void Show(DL_OnDone onPause, DL_OnDone onFinish) override;
    void LoaderTextures() override;

    // AView / IViewOrientation
    void Init() override;
    // Taps reach the buttons through the scroll.
    void OnUpdate() override;
    void OnClick(AButton* aButton) override;
    void SetLanguage() override;
    void SetPortrait() override;
    void SetLandscape() override;

    // Builds the entries once, lays them out, re-texts them and starts the icon chain.
    void InitLocal();
    void CheckPortrait();
    void CheckLandscape();

private:
    void Layout(bool portrait);
    Engine::Sprite* CardSprite();
    Engine::Sprite* ClosedSprite(bool portrait);
    void BuildItems();

    Engine::Sprite* m_spriteCard = nullptr;  // the same for both orientations
    Engine::Sprite* m_spriteClosedPortrait = nullptr;
    Engine::Sprite* m_spriteClosedLandscape = nullptr;
};

}  // namespace Mirt::SDK::UI
