#pragma once
// The game-top bar: a small bar in a bottom corner of the screen that promotes one of the maker's other
// games (background, the game's icon, a title). It slides open from the bottom (the mask is scaled up at
// 3.4 per second, so about 0.29 s) when the game-top loader shows it and slides shut when it is hidden; the
// title and the tap area come on only when it is fully open. A tap opens the game list behind the
// full-screen host.
//
// Rules kept here:
// - A show during a pause counts as shown and stays hidden; the end of the pause brings the bar back fully
//   open and tappable (and sends the showing event then). A hide asked for while the bar is off screen
//   (paused), or while a show still waits for the dispatcher, holds.
// - Switching the bar's object off stops its routine; the handle is dropped with it, so it never blocks the
//   next opening, and a close stopped that way still counts as hidden.
// - The bar answers presses on its own tap area only, never another view's button under the same press.
// - Without the game list a tap logs once and does nothing; the host is not switched on.
// - The icon is drawn as tall as a 108 px icon at the layout's pixels per unit (0.18 or 0.33 units), whatever
//   its size, and a title wider than four fifths of the bar is drawn smaller, so neither covers the other.
// - Draw order: sorting orders 500 to 520, at local z 0.5 under the view root, so the bar is drawn over the
//   game (the root's camera draws last) and under the full-screen host (1000 and up), and the host's
//   blocking colliders, nearer, take taps before it.
#include <string>

#include "Engine/Scene/Routine.h"
#include "SDK/Ads/Enums/AdEnums.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"
#include "SDK/Views/Screens/AdUnits/IViewGameList.h"
#include "SDK/Views/Screens/AdUnits/ViewAdUnits.h"
#include "SDK/Views/Screens/GameTopPause.h"

namespace Engine {
class BoxCollider2D;
class Sprite;
class SpriteMask;
class SpriteRenderer;
class TextMesh;
class Texture2D;
class Transform;
}  // namespace Engine

namespace Mirt::SDK::UI {

class ViewGameTop : public ViewAdUnits,
                    public IViewOrientation,
                    public IViewGameTop,
                    public IViewGameTopPause {
    COMPONENT_TYPE(ViewGameTop)
public:
    // Mask height per second while opening or closing.
    static constexpr float _SPEED = 3.4f;
    // The bar's centre sits this fraction of its width in from the screen edge (w / 2.233).
    static constexpr float _EDGE_DIVIDER = 2.233f;
    // The title may take this share of the bar's width (the bar's outer edge is off screen); a longer one is
    // drawn smaller.
    static constexpr float _TITLE_WIDTH_SHARE = 0.8f;
    // The icon height the pixels per unit are given for (the maker's icons are 108 px square).
    static constexpr float _ICON_PIXELS = 108;
    static constexpr const char* _CAMERA_FOR_UI_BUTTONS = "CameraForUIButtons";
    static constexpr const char* _VUVIZAZ_SCENE_MARK = "_vuviZaz";

    Engine::Transform* mh_trans = nullptr;
    Engine::TextMesh* mh_textTitle = nullptr;
    Engine::SpriteRenderer* mh_spRenBg = nullptr;
    Engine::SpriteRenderer* mh_spRenFon = nullptr;
    Engine::SpriteRenderer* mh_spRenIcon = nullptr;
    Engine::BoxCollider2D* mh_coll2DRedirect = nullptr;
    Engine::Sprite* m_spriteBgPortrait = nullptr;
    Engine::Sprite* m_spriteBgLandscape = nullptr;
    Engine::Transform* mh_mask = nullptr;
    IViewGameList* mc_viewGameList = nullptr;
    Engine::RoutineHandle m_routine;
    float m_iconPixelPerUnit = 100;
    Ads::EGravity me_gravity = Ads::EGravity::BOTTOM_RIGHT;
    bool m_isShowing = false;
    bool m_isPause = false;

    // The SDK camera of a "_vuviZaz" scene: on or off. Other scenes have none.
    static void SetStatusCameraVuviZaz(bool isActive);

    void Bind(Engine::Fields& f) override;
    void OnDisable() override;

    // IViewOrientation / AView
    void Init() override;
    void SetLanguage() override;
    void SetPortrait() override;
    void SetLandscape() override;
    // Only a press on the bar's own tap area counts: the bar is on screen with the game and, until the
    // list has covered the screen, with the list, whose buttons are the list's to answer.
    void OnUpdate() override;
    void OnClick(AButton* aButton) override;

    // ViewAdUnits
    bool SetSprites() override;
    void Destroy() override {}

    // IViewGameTop and IViewGameTopPause
    bool isShowing() const override { return m_isShowing; }
    void SetGravity(Ads::EGravity gravity) override;
    void Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit, std::string urlClick) override;
    void Hide() override;
    void SetPause(bool isPause) override;

    // Off screen: object off, not showing, title off.
    void HideLocal();
    bool isPortrait() const { return m_isPortrait; }

private:
    using AView::Show;
    void Layout(bool isPortrait);
    void OnShowOnMainThread();
    // Fully open: title on, mask at full height, tap area on.
    void SetOpen();
    void SetMaskHeight(float t);
    void SetTapArea(bool isOn);
    void SetTitleActive(bool isOn);
    void FitTitle();
    void SendShowing();
    Engine::Sprite* BgSprite() const { return m_isPortrait ? m_spriteBgPortrait : m_spriteBgLandscape; }
    Engine::Routine IEOpen();
    Engine::Routine IEClose();

    bool m_isPortrait = true;
    bool m_isShowQueued = false;     // a show waits for the dispatcher; a hide cancels it
    bool m_isClosing = false;        // the close routine runs
    bool m_isEventOwed = false;      // shown during a pause: the showing event is sent when it ends
    float m_titleCharacterSize = 0;  // the scene's, before any fitting
    // One icon sprite per texture and pixels per unit: sprites made at run time are never freed.
    Engine::Texture2D* m_iconTexture = nullptr;
    Engine::Sprite* m_iconPortrait = nullptr;
    Engine::Sprite* m_iconLandscape = nullptr;
};

}  // namespace Mirt::SDK::UI
