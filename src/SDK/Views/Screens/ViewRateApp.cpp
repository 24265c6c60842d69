/*
 * Builds the rating prompt for the current orientation and language, and turns one tap into one
 * answer. Show stores the callback, refreshes the title and unlights the stars. A star tap goes
 * through OnStar, which locks further taps and lets the lit stars stand for a moment before Close;
 * the cancel button calls Close directly. Close hides the prompt, notifies the full-screen host,
 * answers the caller and then reports to the server. Layout has to set m_isPortrait first, because
 * the title size and the star sprites both depend on it.
 */
#include "SDK/Views/Screens/ViewRateApp.h"

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/MirtCenter.h"
#include "SDK/Net/NetRequest.h"
#include "SDK/Net/Replies/TRate.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/ViewResources.h"

namespace Mirt::SDK::UI {
using Engine::Debug;
using Engine::Str;

namespace {
struct RateTitle {
    int language;
    const char* title;
    float portrait, landscape;
};

// Language id, title, size in portrait and in landscape.
const RateTitle kTitles[] = {
    {0, "Beoordeel nou!", 0.08f, 0.22f},
    {1, "قيم الآن", 0.08f, 0.22f},
    {7, "Hodnotit teď!", 0.08f, 0.22f},
    {14, "Évaluer maintenant!", 0.08f, 0.22f},
    {15, "Jetzt bewerten!", 0.08f, 0.22f},
    {16, "Βαθμολογήστε Τώρα!", 0.075f, 0.2f},
    {20, "Nilai sekarang!", 0.08f, 0.22f},
    {21, "Vota adesso!", 0.08f, 0.22f},
    {22, "今すぐ評価してください!", 0.07f, 0.18f},
    {23, "지금 평가!", 0.08f, 0.22f},
    {26, "Vurder nå!", 0.08f, 0.22f},
    {27, "Oceń teraz!", 0.08f, 0.22f},
    {28, "Avalie agora!", 0.08f, 0.22f},
    {30, "Оценить сейчас!", 0.08f, 0.22f},
    {34, "Califica ahora!", 0.08f, 0.22f},
    {36, "อัตราในขณะนี้!", 0.08f, 0.22f},
    {37, "Şimdi oyla!", 0.08f, 0.22f},
    {38, "Оцінити зараз!", 0.08f, 0.22f},
    {40, "现在就评价吧!", 0.08f, 0.22f},
    {41, "現在就評價吧", 0.08f, 0.22f},
};
// Used for ids without a row above, among them _ENGLISH (10). The -1 is never compared with
// anything.
const RateTitle kDefaultTitle{-1, "Rate now!", 0.08f, 0.22f};

// Pixels per unit decide how large a star is in the world: 90 x 86 pixels become 0.15 x 0.143 in
// portrait and about 0.346 x 0.331 in landscape. Both widths stay below the star spacing in Layout
// (0.16 and 0.4), so a change here has to be checked against it.
constexpr float kPpuStarsPortrait = 600;
constexpr float kPpuStarsLandscape = 260;
constexpr float kStarWidthPixels = 90;
constexpr float kStarHeightPixels = 86;
}  // namespace

std::pair<std::string, float> ViewRateApp::GetTitleSize(int language, bool isPortrait) {
    const RateTitle* found = &kDefaultTitle;
    // The scan does not stop at a match, so if an id were listed twice the later row would win.
    for (const RateTitle& t : kTitles)
        if (t.language == language) found = &t;
    return {found->title, isPortrait ? found->portrait : found->landscape};
}

void ViewRateApp::Bind(Engine::Fields& f) {
    AView::Bind(f);
    f("mh_spRenBG", mh_spRenBG);
    f("mh_spRenTitle", mh_spRenTitle);
    f("mh_textTitle", mh_textTitle);
    f("mh_transObjStars", mh_transObjStars);
    f("mhl_spRenStars", mhl_spRenStars);
    f("m_isPortrait", m_isPortrait);
    f("m_systemLanguage", m_systemLanguage);
    f("mh_butCancel", mh_butCancel);
}

void ViewRateApp::Init() {
    if (!mi_this) mi_this = this;
    Hide();
}

void ViewRateApp::Show(DL_OnButtonResponce onButtonResponce) {
    mDL_onButtonResponce_RateApp = std::move(onButtonResponce);
    // Without a MirtCenter the previous language stays, which is English at first.
    if (IMirtCenter* center = MirtCenter::This()) m_systemLanguage = center->GetLanguage();
    // The language may have changed since the last layout.
    SetTitle();
    // Releases the lock that OnStar set during an earlier showing; without this, a reopened prompt
    // would ignore taps.
    m_isClosing = false;
    SetStars(0);
    AView::Show();
}

void ViewRateApp::OnClick(AButton* aButton) {
    if (!aButton || m_isClosing) return;
    switch (aButton->eButton()) {
        case EButton::_CANCEL:
            Close(EButtonResponse::_ESC);
            return;
        case EButton::_RATE:
            // The stars share the kind _RATE, so the tapped one is found by comparing game
            // objects. Its place in the list gives the rating: index 2 is three stars. A _RATE
            // button that is not in the list does nothing.
            for (size_t i = 0; i < mhl_spRenStars.size(); ++i)
                if (mhl_spRenStars[i] && mhl_spRenStars[i]->gameObject() == aButton->gameObject()) {
                    OnStar(static_cast<int>(i) + 1);
                    return;
                }
            return;
        default:
            return;
    }
}

void ViewRateApp::OnStar(int number) {
    // Set before the pause starts, so neither a second star nor the cancel button can produce
    // another answer while the stars are lit.
    m_isClosing = true;
    SetStars(number);
    // Three stars answer _NO and end there; four answer _YES and go on to the store.
    const bool good = number >= _STARS_GOOD;
    StartRoutine(IECloseAfterStars(good ? EButtonResponse::_YES : EButtonResponse::_NO, good));
}

Engine::Routine ViewRateApp::IECloseAfterStars(EButtonResponse response, bool toStore) {
    co_await Engine::WaitSeconds{_PAUSE_STARS};
    // The prompt closes and the caller is answered before the store page is requested.
    Close(response);
    if (!toStore) co_return;
    if (MirtCenter* center = MirtCenter::Instance())
        center->RateAppGotoMarket();
    else
        Debug::LogWarning("ViewRateApp: no MirtCenter, so the store page is not opened");
}

void ViewRateApp::Close(EButtonResponse response) {
    Hide();
    if (IViewsFullScreens* host = ViewsFullScreens::This()) host->Deactivated();
    // Moved out and cleared before the call, so a callback that shows the prompt again can store a
    // new one without losing it.
    DL_OnButtonResponce callback = std::move(mDL_onButtonResponce_RateApp);
    mDL_onButtonResponce_RateApp = nullptr;
    if (callback) callback(response);
    if (Net::NetRequest* net = Net::NetRequest::This())
        net->SendRateAppResult(Net::TRate::Parse, static_cast<int>(response));
    else
        Debug::LogWarning("ViewRateApp: no request layer, so the answer is not reported");
}

void ViewRateApp::SetPortrait() {
    Layout(true);
}

void ViewRateApp::SetLandscape() {
    Layout(false);
}

void ViewRateApp::Layout(bool isPortrait) {
    m_isPortrait = isPortrait;
    IViewResources* resources = ViewResources::This();
    // Panel size in world units; the title band and the cancel button are placed from it.
    const Engine::Vector2 panel = isPortrait ? Engine::Vector2{0.9f, 0.8f} : Engine::Vector2{2.33f, 1.44f};
    if (mh_spRenBG) {
        if (resources) mh_spRenBG->sprite = resources->rect_180_angle_0_pivol_center();
        mh_spRenBG->size = panel;
        if (auto* box = mh_spRenBG->gameObject()->GetComponent<Engine::BoxCollider2D>()) box->size = panel;
    }
    // Needs the new m_isPortrait, since the font size differs between orientations.
    SetTitle();
    const float titleY = isPortrait ? 0.1f : 0.21f;
    if (mh_textTitle) {
        Engine::Transform* t = mh_textTitle->transform();
        t->SetLocalPosition({t->localPosition().x, titleY, t->localPosition().z});
    }
    // The backing is a band behind the title, across most of the panel.
    if (mh_spRenTitle) {
        if (resources) mh_spRenTitle->sprite = resources->rect_180_angle_0_pivol_center();
        const float height = isPortrait ? 0.1f : 0.26f;
        mh_spRenTitle->size = {panel.x * 0.86f, height};
        Engine::Transform* t = mh_spRenTitle->transform();
        // The band sits a little above the title's own position: 0.1 + 0.03 = 0.13 in portrait,
        // 0.21 + 0.078 = 0.288 in landscape.
        t->SetLocalPosition({0, titleY + height * 0.3f, t->localPosition().z});
    }
    if (mh_transObjStars) {
        const Engine::Vector3 p = mh_transObjStars->localPosition();
        mh_transObjStars->SetLocalPosition({p.x, 0, p.z});
    }
    const float ppu = isPortrait ? kPpuStarsPortrait : kPpuStarsLandscape;
    for (size_t i = 0; i < mhl_spRenStars.size(); ++i) {
        Engine::SpriteRenderer* star = mhl_spRenStars[i];
        if (!star) continue;
        Engine::Transform* t = star->transform();
        // Centres a row of five on x = 0: portrait gives -0.32, -0.16, 0, 0.16, 0.32 and landscape
        // runs from -0.8 to 0.8. Another number of stars needs other offsets.
        const float x = isPortrait ? i * 0.16f - 0.32f : i * 0.4f - 0.8f;
        t->SetLocalPosition({x, t->localPosition().y, t->localPosition().z});
        // The tap area equals the star's drawn size, so it has to follow the pixels per unit of
        // the orientation.
        if (auto* box = star->gameObject()->GetComponent<Engine::BoxCollider2D>())
            box->size = {kStarWidthPixels / ppu, kStarHeightPixels / ppu};
    }
    // Swaps in the sprites made for this orientation, with the stars unlit.
    SetStars(0);
    if (mh_butCancel) {
        Engine::Sprite* closed = resources ? resources->closed_full() : nullptr;
        mh_butCancel->SetBgSprite(closed);
        const Engine::Vector2 size = closed ? closed->size() : Engine::Vector2{};
        mh_butCancel->SetBgColliderSize(size);
        Engine::Transform* t = mh_butCancel->trans() ? mh_butCancel->trans() : mh_butCancel->transform();
        // The centre lies three quarters of the button's size in from the corner, which leaves a
        // gap of a quarter. In portrait a button 0.1 wide sits at x = 0.45 - 0.075 = 0.375.
        // Without a sprite the size is zero and the centre falls on the corner itself.
        t->SetLocalPosition(
            {panel.x / 2 - size.x * 0.75f, panel.y / 2 - size.y * 0.75f, t->localPosition().z});
    }
}

void ViewRateApp::SetTitle() {
    if (!mh_textTitle) return;
    const auto [title, size] = GetTitleSize(m_systemLanguage, m_isPortrait);
    mh_textTitle->fontSize = FontSizeOf(size);
    mh_textTitle->text = title;
}

void ViewRateApp::SetStars(int count) {
    // With a count of 3, indices 0 to 2 are lit; a count of 0 unlights the row.
    for (size_t i = 0; i < mhl_spRenStars.size(); ++i)
        if (mhl_spRenStars[i]) mhl_spRenStars[i]->sprite = StarSprite(i, static_cast<int>(i) < count);
}

Engine::Sprite* ViewRateApp::StarSprite(size_t index, bool isOn) {
    // Sets 0 and 1 are portrait off and on, 2 and 3 landscape off and on.
    std::vector<std::optional<Engine::Sprite*>>& set = m_starSprites[(m_isPortrait ? 0 : 2) + (isOn ? 1 : 0)];
    if (set.size() <= index) set.resize(index + 1);
    // An empty optional means not tried yet, while one holding null means the texture was missing.
    // Testing the optional and not the pointer is what prevents a second load.
    if (set[index]) return *set[index];
    // Made once, also when the texture is missing, so that the log line is written once.
    const std::string path = Str(_STARS_FOLDER, index + 1, isOn ? "_on" : "_off");
    auto* texture = Engine::Resources::Load<Engine::Texture2D>(path);
    if (!texture) Debug::LogError(Str("ERROR.. 001 ViewRateApp: no star texture \"", path, "\""));
    // Both orientations cut the same texture, so the path names only star and state: index 2 lit
    // ends in "3_on". They differ in pixels per unit, which is why they need separate sprites.
    set[index] =
        texture ? Engine::Sprite::Create(texture, {0, 0, kStarWidthPixels, kStarHeightPixels}, {0.5f, 0.5f},
                                         m_isPortrait ? kPpuStarsPortrait : kPpuStarsLandscape)
                : nullptr;
    return *set[index];
}

}  // namespace Mirt::SDK::UI
