#include "SDK/Views/Screens/AdUnits/ViewGameList.h"

#include "Engine/Assets/Sprite.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/Transform.h"
#include "SDK/Ads/Scenario/ScenarioGameTop.h"
#include "SDK/Ads/Units/AdUnitServices.h"
#include "SDK/Ads/Units/LoaderAdUnit.h"
#include "SDK/UMTD.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/AdUnits/GameTopListItem.h"
#include "SDK/Views/Scroll.h"
#include "SDK/Views/ViewResources.h"

namespace Mirt::SDK::UI {
using Engine::Vector2;

namespace {
void BeforeShowing(bool isBeforeShowing) {
    Ads::ScenarioGameTop* scenario = Ads::ScenarioGameTop::This();
    if (scenario && scenario->onBeforeShowing()) scenario->onBeforeShowing()(isBeforeShowing);
}
}  // namespace

void ViewGameList::Bind(Engine::Fields& f) {
    AView::Bind(f);
    f("mc_spRenFon", mc_spRenFon);
    f("mh_spRenButClosed", mh_spRenButClosed);
    f("mh_transParentScroll", mh_transParentScroll);
    f("mc_scroll", mc_scroll);
    f("mc_gameTopListItemOR", mc_gameTopListItemOR);
}

void ViewGameList::Init() {
    if (mi_this) return;
    mi_this = this;
    mi_scroll = mc_scroll;
    if (mc_scroll) mc_scroll->Init([this](AButton* aButton) { OnClick(aButton); });
    AView::Hide();
}

void ViewGameList::OnUpdate() {
    if (GameTopListItem::isParentControlOpen()) return;
    if (mc_scroll) mc_scroll->OnUpdater();
}

void ViewGameList::Show(DL_OnDone onPause, DL_OnDone onFinish) {
    mDL_onFinish = std::move(onFinish);
    BeforeShowing(true);
    SwapAtBlack([this, onPause = std::move(onPause)] {
        if (onPause) onPause();
        InitLocal();
        AView::Show();
        if (Ads::IAdUnitEvents* events = Ads::AdUnitServices::NetEvents())
            events->SendEventShowing(Ads::EAdNetworkType::E::_GAME_OFFERS, Ads::EAdUnitType::E::_GAME_LIST, 0,
                                     0, "");
    });
}

void ViewGameList::BuildItems() {
    Ads::ScenarioGameTop* scenario = Ads::ScenarioGameTop::This();
    const Ads::RuleList* rules = scenario ? scenario->GetARules() : nullptr;
    if (!rules || rules->empty()) return;
    if (!mc_gameTopListItemOR || !mh_transParentScroll) {
        Engine::Debug::ErrorOnce("ViewGameList|no template",
                                 "game list: no entry template or entry parent; the list stays empty");
        return;
    }
    for (const auto& rule : *rules) {
        const Ads::RuleCrossData* data = rule ? rule->GetRuleCrossData() : nullptr;
        if (!data) continue;
        Engine::GameObject* copy =
            Engine::Instantiate(mc_gameTopListItemOR->gameObject(), mh_transParentScroll->position(),
                                Engine::Quaternion::identity(), mh_transParentScroll);
        auto* item = copy ? copy->GetComponent<GameTopListItem>() : nullptr;
        if (!item) continue;
        copy->SetActive(true);
        ml_items.push_back(item);
        item->Init(*data);
    }
}

void ViewGameList::InitLocal() {
    if (ml_items.empty()) BuildItems();
    if (MirtViews::isScreenPortrait())
        CheckPortrait();
    else
        CheckLandscape();
    SetLanguage();
    for (GameTopListItem* item : ml_items)
        item->NewIconRound();
    if (UMTD* dispatcher = UMTD::Instance()) dispatcher->Enqueue([this] { LoaderTextures(); });
}

void ViewGameList::LoaderTextures() {
    for (GameTopListItem* item : ml_items)
        if (item->isIconLoading()) return;  // one download at a time; its answer goes on
    for (GameTopListItem* item : ml_items) {
        if (!item->IsIconDue()) continue;
        Ads::ITextureSource* textures = Ads::AdUnitServices::NetTextures();
        textures->LoadTexture(Ads::LoaderAdUnit::domenUrlImage() + item->GetUrlIcon(),
                              item->StartIconDownload());
        return;
    }
}

void ViewGameList::OnClick(AButton* aButton) {
    if (!aButton || aButton->eButton() != EButton::_QUIT) return;
    SwapAtBlack([this] {
        DL_OnDone onFinish = std::move(mDL_onFinish);
        mDL_onFinish = nullptr;
        if (onFinish) onFinish();
        BeforeShowing(false);
        AView::Hide();
    });
}

void ViewGameList::SetLanguage() {
    ILocales* locales = Locales::This();
    const std::string text = locales ? locales->GetLocale(category() + "itemButInstall") : std::string();
    for (GameTopListItem* item : ml_items)
        item->SetLanguage(text);
}

Engine::Sprite* ViewGameList::CardSprite() {
    if (!m_spriteCard)
        if (IViewResources* resources = ViewResources::This())
            m_spriteCard = ViewResources::CreateSprite(resources->rect_180_angle_34_texture(), {0.5f, 1},
                                                       {60, 60, 60, 60}, _PPU_CARD);
    return m_spriteCard;
}

Engine::Sprite* ViewGameList::ClosedSprite(bool portrait) {
    Engine::Sprite*& sprite = portrait ? m_spriteClosedPortrait : m_spriteClosedLandscape;
    if (!sprite)
        if (IViewResources* resources = ViewResources::This())
            if (IViewResources_ParentControl* buttons = resources->iParentControl())
                sprite = ViewResources::CreateSprite(buttons->butClosed(), {0.5f, 0.5f},
                                                     portrait ? _PPU_CLOSED_PORTRAIT : _PPU_CLOSED_LANDSCAPE);
    return sprite;
}

void ViewGameList::CheckPortrait() {
    Engine::Sprite* card = CardSprite();
    float last = 0;
    for (size_t i = 0; i < ml_items.size(); ++i) {
        last = static_cast<float>(i) * -0.355f - 0.144f;
        ml_items[i]->SetPortrait(card, _CARD_PORTRAIT, 0, last);
    }
    if (mc_scroll) mc_scroll->SetPositionStart(last - 0.41f);
}

void ViewGameList::CheckLandscape() {
    Engine::Sprite* card = CardSprite();
    float last = 0;
    for (size_t i = 0; i < ml_items.size(); ++i) {
        last = static_cast<float>(i / 2) * -0.52f - 0.08f;
        ml_items[i]->SetLandscape(card, _CARD_LANDSCAPE, i % 2 == 0 ? -0.57f : 0.57f, last);
    }
    if (mc_scroll) mc_scroll->SetPositionStart(last - 0.6f);
}

void ViewGameList::SetPortrait() {
    Layout(true);
}

void ViewGameList::SetLandscape() {
    Layout(false);
}

void ViewGameList::Layout(bool portrait) {
    IMirtViews* root = MirtViews::This();
    IViewResources* resources = ViewResources::This();
    const Vector2 screen = root ? root->screenFullSize() : Vector2{};
    const float xLeft = root ? root->xLeft() : 0;
    if (mc_spRenFon) {
        if (resources) mc_spRenFon->sprite = resources->rect_180_angle_0_pivol_center();
        mc_spRenFon->size = screen;
    }
    if (mh_spRenButClosed) {
        Engine::Sprite* closed = ClosedSprite(portrait);
        mh_spRenButClosed->sprite = closed;
        if (auto* box = mh_spRenButClosed->gameObject()->GetComponent<Engine::BoxCollider2D>())
            box->size = closed ? closed->size() : Vector2{};
        Engine::Transform* t = mh_spRenButClosed->transform();
        t->SetLocalPosition(portrait ? Engine::Vector3{xLeft + 0.08f, 0.92f, t->localPosition().z}
                                     : Engine::Vector3{xLeft + 0.16f, 0.84f, t->localPosition().z});
    }
    if (mc_scroll) mc_scroll->SetColliderSize(screen, {0, -1});
    if (ml_items.empty()) return;
    if (portrait)
        CheckPortrait();
    else
        CheckLandscape();
}

}  // namespace Mirt::SDK::UI
