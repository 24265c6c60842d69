/*
 * Builds a button for each available language from one template and lets a tap switch the language
 * in place. Init makes the buttons and marks the current one; Choose asks the locales for the
 * switch, moves the mark and renews the chooser's own texts. The other views are left alone until
 * Close, which compares the active language with the one noted at opening. Opening and closing
 * both do their work inside SwapAtBlack, and Layout places the rows and shrinks the list to fit
 * the screen.
 */
#include "SDK/Views/Screens/ViewLanguages.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/ViewResources.h"

namespace Mirt::SDK::UI {

void ViewLanguages::Bind(Engine::Fields& f) {
    AView::Bind(f);
    f("mc_butQuit", mc_butQuit);
    f("mc_spRenFon", mc_spRenFon);
    f("mh_transListButtonsLanguages", mh_transListButtonsLanguages);
    f("mc_buttonLanguage_OR", mc_buttonLanguage_OR);
    f("mh_textTitle", mh_textTitle);
}

void ViewLanguages::Init() {
    if (!mi_this) mi_this = this;
    AView::Hide();
    // The buttons are made once; the set of languages is fixed for the run.
    if (!ml_buttonLanguageItems.empty()) return;
    // Cleared up front, so the title stays blank if one of the returns below leaves the chooser
    // without languages.
    if (mh_textTitle) mh_textTitle->text = "";
    ILocales* locales = Locales::This();
    if (!locales || locales->languagesAvailable().empty()) return;
    if (!mc_buttonLanguage_OR || !mh_transListButtonsLanguages) {
        Engine::Debug::LogError("ViewLanguages: no button template or list; the chooser has no languages");
        return;
    }
    const int current = locales->GetLanguage();
    for (const auto& [id, extra] : locales->languagesAvailable()) {
        Engine::GameObject* copy =
            Engine::Instantiate(mc_buttonLanguage_OR->gameObject(), mh_transListButtonsLanguages->position(),
                                Engine::Quaternion::identity(), mh_transListButtonsLanguages);
        auto* button = copy ? copy->GetComponent<LanguagesButton>() : nullptr;
        // A copy without the button component is skipped, so the list holds no null and the loops
        // over it need no checks.
        if (!button) continue;
        // Switched on explicitly, so the rows show even when the template is kept inactive.
        copy->SetActive(true);
        button->Init(0, 0, id, extra.flag());
        ml_buttonLanguageItems.push_back(button);
        if (id == current) {
            button->SetActive();
            mc_buttonLanguageActive = button;
        } else {
            button->SetDisabled();
        }
    }
    ReText();
}

void ViewLanguages::ReText() {
    ILocales* locales = Locales::This();
    if (!locales) return;
    if (mh_textTitle) mh_textTitle->text = locales->GetLocale(category() + "lanChoose");
    for (LanguagesButton* button : ml_buttonLanguageItems)
        button->SetLanguage(category());
}

// The finish callback is stored at once, while the pause callback and the showing wait for the
// black moment. The language is noted there too, as the mark for Close to compare with; -1 stands
// for no active button.
void ViewLanguages::Show(DL_OnDone onPause, DL_OnDone onFinish) {
    mDL_onFinish = std::move(onFinish);
    SwapAtBlack([this, onPause = std::move(onPause)] {
        if (onPause) onPause();
        m_languageIDDefault = mc_buttonLanguageActive ? mc_buttonLanguageActive->languageID() : -1;
        AView::Show();
    });
}

void ViewLanguages::Close() {
    SwapAtBlack([this] {
        const int active = mc_buttonLanguageActive ? mc_buttonLanguageActive->languageID() : -1;
        // Compares only the ends of the visit: going from one language to another and back again
        // re-texts nothing.
        if (active != m_languageIDDefault)
            if (IMirtViews* root = MirtViews::This()) root->SetLanguage();
        DL_OnDone onFinish = std::move(mDL_onFinish);
        mDL_onFinish = nullptr;
        if (onFinish) onFinish();
        AView::Hide();
    });
}

// The locales decide: SetLanguageActive answers with the language now in force, and if that is not
// the one asked for, the old button stays marked. Tapping the active button does nothing.
void ViewLanguages::Choose(LanguagesButton* button) {
    if (button == mc_buttonLanguageActive) return;
    ILocales* locales = Locales::This();
    if (!locales || locales->SetLanguageActive(button->languageID()) != button->languageID()) return;
    if (mc_buttonLanguageActive) mc_buttonLanguageActive->SetDisabled();
    mc_buttonLanguageActive = button;
    button->SetActive();
    // Has to follow the switch, because the texts are read from the language now in force.
    ReText();
}

void ViewLanguages::OnClick(AButton* aButton) {
    if (!aButton) return;
    switch (aButton->eButton()) {
        case EButton::_QUIT:
            Close();
            break;
        case EButton::_LANGUAGE:
            // The kind alone does not prove the type, so a button of this kind that is not a
            // LanguagesButton is ignored.
            if (auto* button = dynamic_cast<LanguagesButton*>(aButton)) Choose(button);
            break;
        default:
            break;
    }
}

void ViewLanguages::SetPortrait() {
    Layout(true);
}

void ViewLanguages::SetLandscape() {
    Layout(false);
}

// The positions are unscaled and relative to the list, so one factor fits them all. If the lowest
// edge is -3, the list's y 0.8 and the camera's y 0, the bottom limit is -0.97 and the scale at
// most 1.77 / 3 = 0.59, which replaces a portrait 0.64. The width is limited likewise: 0.47 free
// on each side and a reach of 0.9 allow about 0.52. The result never exceeds the given scale.
float ViewLanguages::FitScale(float scale, const std::vector<Engine::Vector2>& positions) const {
    IMirtViews* root = MirtViews::This();
    Engine::Camera* camera = root ? root->camera() : nullptr;
    if (positions.empty() || !camera || !mh_transListButtonsLanguages) return scale;
    float lowest = 0, widest = 0;
    for (const Engine::Vector2& p : positions) {
        lowest = std::min(lowest, p.y - LanguagesButton::_SIZE.y / 2);
        widest = std::max(widest, std::fabs(p.x) + LanguagesButton::_SIZE.x / 2);
    }
    // The screen is two units high around the view camera.
    const float top = mh_transListButtonsLanguages->position().y;
    const float bottom = camera->transform()->position().y - 1 + _MARGIN;
    // The tests keep the divisor from being 0 and the scale from turning zero or negative when the
    // list starts at or below the bottom limit.
    if (lowest < 0 && top > bottom) scale = std::min(scale, (top - bottom) / -lowest);
    const float halfWidth = -root->xLeft() - _MARGIN;
    if (widest > 0 && halfWidth > 0) scale = std::min(scale, halfWidth / widest);
    return scale;
}

void ViewLanguages::Layout(bool portrait) {
    IMirtViews* root = MirtViews::This();
    IViewResources* resources = ViewResources::This();
    if (mc_spRenFon) {
        if (resources) mc_spRenFon->sprite = resources->rect_180_angle_0_pivol_center();
        mc_spRenFon->size = root ? root->screenFullSize() : Engine::Vector2{};
    }
    PlaceCloseButton(mc_butQuit, portrait);
    std::vector<Engine::Vector2> positions;
    for (size_t i = 0; i < ml_buttonLanguageItems.size(); ++i) {
        const float n = static_cast<float>(i);
        // Portrait is one column: button 2 lies at y = -0.5 - 0.68 = -1.18. Landscape has two,
        // even indexes on the left; the whole-number i / 2 gives both buttons of a row the same y,
        // so button 3 lies at 0.55, -0.86.
        positions.push_back(portrait ? Engine::Vector2{0, -0.25f * n - 0.68f}
                                     : Engine::Vector2{i % 2 == 0 ? -0.55f : 0.55f,
                                                       -0.25f * static_cast<float>(i / 2) - 0.61f});
    }
    for (size_t i = 0; i < ml_buttonLanguageItems.size(); ++i) {
        if (portrait)
            ml_buttonLanguageItems[i]->SetPortrait(positions[i].x, positions[i].y);
        else
            ml_buttonLanguageItems[i]->SetLandscape(positions[i].x, positions[i].y);
    }
    if (mh_transListButtonsLanguages) {
        // An empty list keeps the starting scale, as there is nothing to fit.
        const float scale = FitScale(portrait ? 0.64f : 1.0f, positions);
        mh_transListButtonsLanguages->SetLocalScale({scale, scale, 1});
    }
}

}  // namespace Mirt::SDK::UI
