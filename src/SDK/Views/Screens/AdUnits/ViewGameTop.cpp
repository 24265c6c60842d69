#include "SDK/Views/Screens/AdUnits/ViewGameTop.h"

#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/Net/NetRequest.h"
#include "SDK/UMTD.h"
#include "SDK/Views/Base/AButton.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/ViewResources.h"
#include "SDK/Views/ViewsFullScreens.h"

namespace Mirt::SDK::UI {
using Ads::EAdNetworkType;
using Ads::EAdUnitType;
using Ads::EGravity;

namespace {
constexpr float kIconPpuPortrait = 600, kIconPpuLandscape = 330;
constexpr int kTitleFontPortrait = 14, kTitleFontLandscape = 28;
}  // namespace

void ViewGameTop::Bind(Engine::Fields& f) {
    AView::Bind(f);
    f("mh_trans", mh_trans);
    f("mh_textTitle", mh_textTitle);
    f("mh_spRenBg", mh_spRenBg);
    f("mh_spRenFon", mh_spRenFon);
    f("mh_spRenIcon", mh_spRenIcon);
    f("mh_coll2DRedirect", mh_coll2DRedirect);
    f("m_spriteBgPortrait", m_spriteBgPortrait);
    f("m_spriteBgLandscape", m_spriteBgLandscape);
    f("mh_mask", mh_mask);
    f("mc_viewGameList", mc_viewGameList);
    f("m_iconPixelPerUnit", m_iconPixelPerUnit);
    f("me_gravity", me_gravity);
    f("m_isShowing", m_isShowing);
    f("m_isPause", m_isPause);
}

void ViewGameTop::Init() {
    if (IViewGameTop::mi_this) return;
    IViewGameTop::mi_this = this;
    IViewGameTopPause::mi_bar = this;
    if (mh_textTitle) m_titleCharacterSize = mh_textTitle->characterSize;
    if (!m_spriteBgPortrait || !m_spriteBgLandscape)
        WarnOnce("background", "ViewGameTop: the bar's background sprites are missing; the bar stays empty");
    if (mc_viewGameList) mc_viewGameList->Init();
    HideLocal();
}

void ViewGameTop::OnDisable() {
    // Switching the object off stopped the routine: its handle must not block the next opening, and a
    // close cut short still ends hidden.
    if (gameObject()->activeInHierarchy()) return;
    m_routine = {};
    if (m_isClosing) {
        m_isClosing = false;
        m_isShowing = false;
        m_isEventOwed = false;
        SetTitleActive(false);
    }
}

void ViewGameTop::HideLocal() {
    gameObject()->SetActive(false);
    m_isShowing = false;
    m_isEventOwed = false;
    SetTitleActive(false);
}

bool ViewGameTop::SetSprites() {
    Engine::Texture2D* icon = mi_onLoaderAdUnit ? mi_onLoaderAdUnit->GetIcon() : nullptr;
    if (!icon) return false;
    if (icon != m_iconTexture) {
        m_iconTexture = icon;
        m_iconPortrait = m_iconLandscape = nullptr;
    }
    const bool portrait = m_iconPixelPerUnit == kIconPpuPortrait;
    // The pixels per unit are those of a 108 px icon; an icon of another size is drawn as tall, so that a
    // larger one never covers the title.
    const float ppu = m_iconPixelPerUnit * static_cast<float>(icon->height()) / _ICON_PIXELS;
    Engine::Sprite*& cached = portrait ? m_iconPortrait : m_iconLandscape;
    if (!cached || cached->pixelsPerUnit() != ppu) cached = ViewResources::CreateSprite(icon, {0.5f, 0}, ppu);
    if (mh_spRenIcon) mh_spRenIcon->sprite = cached;
    return true;
}

void ViewGameTop::Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit, std::string urlClick) {
    if (m_isShowing) return;
    ViewAdUnits::Show(loader, unit, std::move(urlClick));
    UMTD* dispatcher = UMTD::Instance();  // logs when there is none
    if (!dispatcher) return;
    m_isShowQueued = true;
    dispatcher->Enqueue([this] { OnShowOnMainThread(); });
}

void ViewGameTop::OnShowOnMainThread() {
    // A hide that came after the show and before this runs holds; two shows queued make one showing.
    if (!m_isShowQueued) return;
    m_isShowQueued = false;
    if (m_isShowing) return;
    if (!SetSprites()) return;
    m_isShowing = true;
    if (m_isPause) {
        m_isEventOwed = true;
        return;
    }
    SendShowing();
    SetTitleActive(false);
    AView::Show();
    if (!m_routine) m_routine = StartRoutine(IEOpen());
}

void ViewGameTop::SendShowing() {
    m_isEventOwed = false;
    if (Net::NetRequest* net = Net::NetRequest::This())
        net->SendEventShowing(EAdNetworkType::E::_GAME_OFFERS, EAdUnitType::E::_GAME_TOP, 0, 0, "");
}

Engine::Routine ViewGameTop::IEOpen() {
    float t = 0;
    SetMaskHeight(t);
    do {
        co_await Engine::NextFrame{};
        t += Engine::Time::deltaTime * _SPEED;
        SetMaskHeight(t);
    } while (t < 1);
    SetOpen();
    m_routine = {};
}

void ViewGameTop::Hide() {
    m_isShowQueued = false;
    if (m_routine) {
        StopRoutine(m_routine);
        m_routine = {};
        m_isClosing = false;
    }
    if (gameObject()->activeSelf()) {
        m_isClosing = true;
        m_routine = StartRoutine(IEClose());
    } else if (m_isShowing) {
        // Off screen (a pause): nothing to slide shut, and the hide must hold when the pause ends.
        HideLocal();
    }
}

Engine::Routine ViewGameTop::IEClose() {
    SetTapArea(false);
    float t = 1;
    SetTitleActive(false);
    do {
        co_await Engine::NextFrame{};
        t -= Engine::Time::deltaTime * _SPEED;
        SetMaskHeight(t);
    } while (t > 0);
    SetMaskHeight(0);
    m_routine = {};
    m_isClosing = false;
    HideLocal();
}

void ViewGameTop::SetPause(bool isPause) {
    m_isPause = isPause;
    if (!isPause && !m_isShowing) return;
    gameObject()->SetActive(!isPause);
    if (isPause || m_routine) return;
    // Back from a pause: the routine that ran was stopped with the object, so the bar comes back open.
    SetOpen();
    if (m_isEventOwed) SendShowing();
}

void ViewGameTop::SetOpen() {
    SetTitleActive(true);
    SetMaskHeight(1);
    SetTapArea(true);
}

void ViewGameTop::SetMaskHeight(float t) {
    if (!mh_mask) return;
    const Engine::Vector3 s = mh_mask->localScale();
    mh_mask->SetLocalScale({s.x, t, s.z});
}

void ViewGameTop::SetTapArea(bool isOn) {
    if (mh_coll2DRedirect) mh_coll2DRedirect->SetEnabled(isOn);
}

void ViewGameTop::SetTitleActive(bool isOn) {
    if (mh_textTitle) mh_textTitle->gameObject()->SetActive(isOn);
}

void ViewGameTop::OnUpdate() {
    Engine::Collider2D* hit = PressedCollider();
    if (!hit || hit != mh_coll2DRedirect) return;
    if (IAButton* button = AButton::Of(hit->gameObject()))
        button->Click([this](AButton* clicked) { OnClick(clicked); });
}

void ViewGameTop::OnClick(AButton* aButton) {
    if (!aButton || aButton->eButton() != EButton::_REDIRECT) return;
    IViewGameList* list = mc_viewGameList;
    if (!list) {
        WarnOnce("no list", "ViewGameTop: the bar has no game list; a tap on it does nothing");
        return;
    }
    if (mi_onClientAdUnit) mi_onClientAdUnit->OnClicked();
    if (Net::NetRequest* net = Net::NetRequest::This())
        net->SendEventClick(EAdNetworkType::E::_GAME_OFFERS, EAdUnitType::E::_GAME_TOP, 0, 0, "");
    if (IViewsFullScreens* host = ViewsFullScreens::This()) host->Activated(false);
    Engine::GameObject* background = mh_spRenBg ? mh_spRenBg->gameObject() : nullptr;
    list->Show(
        [this, background] {
            SetStatusCameraVuviZaz(false);
            SetEnabled(false);
            if (background) background->SetActive(false);
        },
        [this, background] {
            SetStatusCameraVuviZaz(true);
            SetEnabled(true);
            if (background) background->SetActive(true);
            if (IViewsFullScreens* host = ViewsFullScreens::This()) host->Deactivated();
        });
}

void ViewGameTop::SetStatusCameraVuviZaz(bool isActive) {
    Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    if (!scene || scene->name().find(_VUVIZAZ_SCENE_MARK) == std::string::npos) return;
    Engine::GameObject* object = Engine::GameObject::Find(_CAMERA_FOR_UI_BUTTONS);
    if (!object) return;
    if (auto* camera = object->GetComponent<Engine::Camera>()) camera->SetEnabled(isActive);
}

void ViewGameTop::SetLanguage() {
    if (mc_viewGameList) mc_viewGameList->SetLanguage();
    if (!mh_textTitle) return;
    if (ILocales* locales = Locales::This()) mh_textTitle->text = locales->GetLocale(category() + "ourGames");
    FitTitle();
}

void ViewGameTop::SetPortrait() {
    Layout(true);
}

void ViewGameTop::SetLandscape() {
    Layout(false);
}

void ViewGameTop::Layout(bool isPortrait) {
    m_isPortrait = isPortrait;
    if (mc_viewGameList) {
        if (isPortrait)
            mc_viewGameList->SetPortrait();
        else
            mc_viewGameList->SetLandscape();
    }
    m_iconPixelPerUnit = isPortrait ? kIconPpuPortrait : kIconPpuLandscape;
    if (mh_textTitle) mh_textTitle->fontSize = isPortrait ? kTitleFontPortrait : kTitleFontLandscape;
    Engine::Sprite* bg = BgSprite();
    if (mh_spRenBg) mh_spRenBg->sprite = bg;
    if (mh_coll2DRedirect) mh_coll2DRedirect->size = bg ? bg->size() : Engine::Vector2{0, 0};
    if (mh_spRenFon) mh_spRenFon->sprite = nullptr;
    SetSprites();
    if (mh_mask)
        if (auto* mask = mh_mask->gameObject()->GetComponent<Engine::SpriteMask>()) mask->sprite = bg;
    FitTitle();
    SetGravity(me_gravity);
}

void ViewGameTop::FitTitle() {
    if (!mh_textTitle) return;
    if (m_titleCharacterSize <= 0) m_titleCharacterSize = mh_textTitle->characterSize;
    mh_textTitle->characterSize = m_titleCharacterSize;
    Engine::Sprite* bg = BgSprite();
    if (!bg || m_titleCharacterSize <= 0) return;
    const float room = bg->size().x * _TITLE_WIDTH_SHARE;
    const float width = mh_textTitle->Width();
    if (width > room) mh_textTitle->characterSize = m_titleCharacterSize * room / width;
}

void ViewGameTop::SetGravity(EGravity gravity) {
    me_gravity = gravity;
    if (gravity != EGravity::BOTTOM_LEFT && gravity != EGravity::BOTTOM_RIGHT) return;
    Engine::Sprite* bg = BgSprite();
    const float w = bg ? bg->size().x : 0;
    IMirtViews* root = MirtViews::This();
    const float xLeft = root ? root->xLeft() : 0;
    Engine::Transform* back = mh_spRenBg ? mh_spRenBg->transform() : nullptr;
    if (back) {
        const float x =
            gravity == EGravity::BOTTOM_LEFT ? xLeft + w / _EDGE_DIVIDER : -(w / _EDGE_DIVIDER) - xLeft;
        back->SetLocalPosition({x, -1, back->localPosition().z});
    }
    if (mh_spRenIcon) {
        Engine::Transform* t = mh_spRenIcon->transform();
        t->SetLocalPosition({0, m_isPortrait ? 0.03f : 0.05f, t->localPosition().z});
    }
    if (mh_textTitle) {
        Engine::Transform* t = mh_textTitle->transform();
        t->SetLocalPosition({0, m_isPortrait ? 0.2f : 0.366f, t->localPosition().z});
    }
    if (mh_coll2DRedirect) mh_coll2DRedirect->offset = {0, w / 2};
}

}  // namespace Mirt::SDK::UI
