#include "SDK/Views/Screens/AdUnits/GameTopListItem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Assets/Sprite.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Platform/Application.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/Ads/Units/AdUnitServices.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViewSettings.h"
#include "SDK/Views/Screens/AdUnits/ButtonGameListItem.h"
#include "SDK/Views/Screens/AdUnits/IViewGameList.h"
#include "SDK/Views/Screens/ViewParentControl.h"
#include "SDK/Views/ViewResources.h"
#include "SDK/VuviZaz.h"

namespace Mirt::SDK::UI {
using Engine::Vector2;
using Engine::Vector3;

namespace {
void SetLocalXY(Engine::Component* c, Vector2 at) {
    if (!c) return;
    Engine::Transform* t = c->transform();
    t->SetLocalPosition({at.x, at.y, t->localPosition().z});
}
void SetShown(Engine::Component* c, bool isShown) {
    if (c) c->gameObject()->SetActive(isShown);
}
}  // namespace

void GameTopListItem::Bind(Engine::Fields& f) {
    f("mc_buttonGameListItem", mc_buttonGameListItem);
    f("mh_trans", mh_trans);
    f("mh_spRenRect", mh_spRenRect);
    f("mh_spRenBg", mh_spRenBg);
    f("mh_spRenIcon", mh_spRenIcon);
    f("mh_spRenIconBlankTile", mh_spRenIconBlankTile);
    f("mh_textTitle", mh_textTitle);
    f("mh_textDesc", mh_textDesc);
    f("mh_spRenButInstall", mh_spRenButInstall);
    f("mh_textButInstall", mh_textButInstall);
    f("mh_objIsPayed", mh_objIsPayed);
    f("mh_textIsPayed", mh_textIsPayed);
    f("mh_objIsBest", mh_objIsBest);
}

const GameTopListItem::Layout& GameTopListItem::PortraitLayout() {
    static const Layout l{.outlineY = 0.005f,
                          .outlineW = 1.015f,
                          .outlineH = 1.03f,
                          .icon = {-0.24f, -0.153f},
                          .button = {0.138f, -0.206f},
                          .buttonSize = {0.48f, 0.12f},
                          .buttonPpu = _PPU_BUT_INSTALL_PORTRAIT,
                          .buttonFont = 22,
                          .title = {0.1375f, -0.097f},
                          .titleFont = 30,
                          .titleLimit = _TITLE_LIMIT_PORTRAIT,
                          .desc = {0, -0.36f},
                          .descFont = 22,
                          .payedFont = 21,
                          .payedText = {-0.012f, -0.007f},
                          .payed = {-0.3f, -0.057f},
                          .best = {-0.3451f, -0.255f}};
    return l;
}

const GameTopListItem::Layout& GameTopListItem::LandscapeLayout() {
    static const Layout l{.outlineY = 0.007f,
                          .outlineW = 1.015f,
                          .outlineH = 1.032f,
                          .icon = {-0.3f, -0.23f},
                          .button = {0.1951f, -0.297f},
                          .buttonSize = {0.58f, 0.18f},
                          .buttonPpu = _PPU_BUT_INSTALL_LANDSCAPE,
                          .buttonFont = 34,
                          .title = {0.194f, -0.139f},
                          .titleFont = 36,
                          .titleLimit = _TITLE_LIMIT_LANDSCAPE,
                          .desc = {0, -0.488f},
                          .descFont = 28,
                          .payedFont = 25,
                          .payedText = {-0.012f, -0.007f},
                          .payed = {-0.4014f, -0.0759f},
                          .best = {-0.4599f, -0.3858f}};
    return l;
}

void GameTopListItem::Init(const Ads::RuleCrossData& data) {
    if (mc_buttonGameListItem) mc_buttonGameListItem->SetCallBack([this] { OnClick(); });
    m_data = data;
    Engine::Transform* t = mh_trans ? mh_trans : transform();
    const Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, p.y, -0.1f});
    if (mh_textTitle) mh_textTitle->text = data.title();
    if (mh_textDesc) {
        mh_textDesc->text = data.description();
        SetShown(mh_textDesc, false);
    }
    SetShown(mh_objIsPayed, data.isPayed() > 0);
    SetShown(mh_spRenRect, data.isPayed() > 0);
    SetShown(mh_objIsBest, data.isBest() > 0);
    SetIcon();
}

void GameTopListItem::SetLanguage(const std::string& text) {
    if (mh_textButInstall) mh_textButInstall->text = text;
}

void GameTopListItem::SetPortrait(Engine::Sprite* spriteBg, Vector2 spRenSizeBg, float x, float y) {
    Lay(PortraitLayout(), true, spriteBg, spRenSizeBg, x, y);
}

void GameTopListItem::SetLandscape(Engine::Sprite* spriteBg, Vector2 spRenSizeBg, float x, float y) {
    Lay(LandscapeLayout(), false, spriteBg, spRenSizeBg, x, y);
}

int GameTopListItem::FitFontSize(float width, float limit, int fontSize) {
    if (!(width > limit) || !(limit > 0)) return fontSize;
    // nearbyint rounds in the current mode: to nearest, ties to even.
    const float fitted = std::nearbyint(limit / width * static_cast<float>(fontSize));
    return std::max(1, static_cast<int>(fitted));
}

void GameTopListItem::Lay(const Layout& l, bool portrait, Engine::Sprite* spriteBg, Vector2 size, float x,
                          float y) {
    m_isPortrait = portrait;
    SetLocalXY(mh_trans ? mh_trans : transform(), {x, y});
    if (mh_spRenBg) {
        mh_spRenBg->sprite = spriteBg;
        mh_spRenBg->size = size;
    }
    if (mh_spRenRect) {
        mh_spRenRect->sprite = spriteBg;
        SetLocalXY(mh_spRenRect, {mh_spRenRect->transform()->localPosition().x, l.outlineY});
        mh_spRenRect->size = {size.x * l.outlineW, size.y * l.outlineH};
    }
    SetLocalXY(mh_spRenIcon, l.icon);
    SetIcon();
    if (mh_spRenButInstall) {
        mh_spRenButInstall->sprite = ButtonSprite(portrait);
        mh_spRenButInstall->size = l.buttonSize;
        SetLocalXY(mh_spRenButInstall, l.button);
    }
    if (mc_buttonGameListItem) mc_buttonGameListItem->SetBgColliderSize(l.buttonSize);
    if (mh_textButInstall) mh_textButInstall->fontSize = l.buttonFont;
    if (mh_textTitle) {
        SetLocalXY(mh_textTitle, l.title);
        mh_textTitle->fontSize = l.titleFont;
        IMirtViews* root = MirtViews::This();
        const float width = root ? root->GetWidthTextMesh(mh_textTitle) : 0;
        mh_textTitle->fontSize = FitFontSize(width, l.titleLimit, l.titleFont);
    }
    if (mh_textDesc) {
        SetLocalXY(mh_textDesc, l.desc);
        mh_textDesc->fontSize = l.descFont;
    }
    if (mh_textIsPayed) {
        mh_textIsPayed->fontSize = l.payedFont;
        SetLocalXY(mh_textIsPayed, l.payedText);
    }
    IViewResources* resources = ViewResources::This();
    IViewResources_GameList* markers = resources ? resources->iGameList() : nullptr;
    if (mh_objIsPayed) {
        mh_objIsPayed->sprite = markers ? markers->isPayedGame() : nullptr;
        SetLocalXY(mh_objIsPayed, l.payed);
    }
    if (mh_objIsBest) {
        mh_objIsBest->sprite = markers ? markers->isBestGame() : nullptr;
        SetLocalXY(mh_objIsBest, l.best);
    }
}

Engine::Sprite* GameTopListItem::ButtonSprite(bool portrait) {
    Engine::Sprite*& sprite = portrait ? m_spriteButPortrait : m_spriteButLandscape;
    if (sprite) return sprite;
    IViewResources* resources = ViewResources::This();
    IViewResources_ParentControl* buttons = resources ? resources->iParentControl() : nullptr;
    Engine::Texture2D* green = buttons ? buttons->butGreen() : nullptr;
    sprite = ViewResources::CreateSprite(green, {0.5f, 0.5f}, {50, 0, 50, 0},
                                         portrait ? _PPU_BUT_INSTALL_PORTRAIT : _PPU_BUT_INSTALL_LANDSCAPE);
    return sprite;
}

void GameTopListItem::SetIcon() {
    const float ppu = m_isPortrait ? _PPU_ICON_PORTRAIT : _PPU_ICON_LANDSCAPE;
    Engine::Sprite*& icon = m_isPortrait ? m_spriteIconPortrait : m_spriteIconLandscape;
    // The icon never changes once it is there.
    if (m_texture2DIcon && !icon) icon = ViewResources::CreateSprite(m_texture2DIcon, {0.5f, 0.5f}, ppu);
    if (mh_spRenIcon) mh_spRenIcon->sprite = m_texture2DIcon ? icon : nullptr;
    if (!mh_spRenIconBlankTile) return;
    SetShown(mh_spRenIconBlankTile, m_texture2DIcon == nullptr);
    if (!m_spriteBlankTile)
        if (IViewResources* resources = ViewResources::This())
            m_spriteBlankTile = ViewResources::CreateSprite(resources->rect_180_angle_34_texture(),
                                                            {0.5f, 0.5f}, {60, 60, 60, 60}, _PPU_BLANK_TILE);
    mh_spRenIconBlankTile->sprite = m_spriteBlankTile;
    const float side = _ICON_PIXELS / ppu;
    mh_spRenIconBlankTile->size = {side, side};
}

bool GameTopListItem::IsIconDue() const {
    return !m_texture2DIcon && !GetUrlIcon().empty() && !m_isIconLoading && !m_iconRetry.isPending() &&
           m_iconFailures <= _ICON_RETRIES;
}

Dl_OnLoadTexture GameTopListItem::StartIconDownload() {
    m_isIconLoading = true;
    std::weak_ptr<int> alive = m_alive;
    return [this, alive](Engine::Texture2D* texture) {
        if (!alive.expired()) OnLoadTexture(texture);
    };
}

void GameTopListItem::NewIconRound() {
    if (m_texture2DIcon) return;
    m_iconRetry.Cancel();
    m_iconFailures = 0;
}

void GameTopListItem::OnLoadTexture(Engine::Texture2D* texture) {
    m_isIconLoading = false;
    if (texture) {
        m_texture2DIcon = texture;
    } else {
        ++m_iconFailures;
        const std::string& path = GetUrlIcon();
        if (m_iconFailures > _ICON_RETRIES) {
            Engine::Debug::LogWarning(Engine::Str("game list: the icon \"", path, "\" did not arrive after ",
                                                  m_iconFailures, " tries; its entry keeps a plain tile"));
        } else if (gameObject()->activeInHierarchy()) {
            const int delay = RetryDelay(m_iconFailures);
            Engine::Debug::LogWarning(
                Engine::Str("game list: the icon \"", path, "\" failed; asking again in ", delay, " s"));
            m_iconRetry.Start(delay, [] {
                if (IViewGameList* list = IViewGameList::mi_this) list->LoaderTextures();
            });
        } else {
            // The list is closed; its next opening starts a new round. Held until then.
            m_iconFailures = _ICON_RETRIES + 1;
        }
    }
    SetIcon();
    if (IViewGameList* list = IViewGameList::mi_this) list->LoaderTextures();
}

void GameTopListItem::OnClick() {
    if (m_isParentControlOpen) return;
    if (Ads::IAdUnitEvents* events = Ads::AdUnitServices::NetEvents())
        events->SendEventClick(Ads::EAdNetworkType::E::_GAME_OFFERS, Ads::EAdUnitType::E::_GAME_LIST, 0, 0,
                               m_data.mirtAdId());
    IVuviZaz* ads = VuviZaz::This();
    const bool isKidsMode = ads && ads->isKidsMode();
    IViewParentControl* gate = ViewParentControl::This();
    if (!Engine::Application::isIPhone() || !isKidsMode) {
        OpenLink();
        return;
    }
    if (!gate) {
        Engine::Debug::LogWarning("game list: no parental gate; the link stays closed");
        return;
    }
    // The host is already active under the list: the gate is shown on its own, not through the facade,
    // which would switch the host off after the answer.
    m_isParentControlOpen = true;
    std::weak_ptr<int> alive = m_alive;
    gate->Show([this, alive](EButtonResponse response) {
        m_isParentControlOpen = false;
        if (!alive.expired() && response == EButtonResponse::_YES) OpenLink();
    });
}

void GameTopListItem::OpenLink() {
    Engine::Application::OpenURL(AdUnitViewSettings::domenUrlClick() + m_data.urlClick());
}

}  // namespace Mirt::SDK::UI
