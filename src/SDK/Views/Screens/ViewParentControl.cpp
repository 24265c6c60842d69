/*
 * Runs the addition question from slide in to answer. Show starts IEShow, which draws a question
 * through InitLocal. Taps go from OnClick to OnAnswer, which picks IEHit, IEMiss or IEHide. IEHit
 * hands over to IEHide, and IEHide ends in Finish, where the caller gets its answer. These
 * routines share m_routine, which doubles as a lock: while it is set, answers are dropped, so a
 * routine that ends the chain has to clear it. The answer text carries state too, because Finish
 * reads it to tell a solved question from a cancelled one.
 */
#include "SDK/Views/Screens/ViewParentControl.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "Engine/Assets/Sprite.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/Views/Base/ParentControlButton.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/ViewResources.h"

namespace Mirt::SDK::UI {
using Engine::Debug;
using Engine::Str;

void ViewParentControl::Bind(Engine::Fields& f) {
    AView::Bind(f);
    f("mh_trans", mh_trans);
    f("mc_spRenFon", mc_spRenFon);
    f("mh_collider", mh_collider);
    f("mc_spRenFrameBg", mc_spRenFrameBg);
    f("mc_butClosed", mc_butClosed);
    f("mh_transScale", mh_transScale);
    f("mac_scaleHit", mac_scaleHit);
    f("mac_hideng", mac_hideng);
    f("mh_transNumbers", mh_transNumbers);
    f("mh_textNumber_1", mh_textNumber_1);
    f("mh_textNumber_2", mh_textNumber_2);
    f("mh_textNumber_answer", mh_textNumber_answer);
    f("ml_butParentControl", ml_butParentControl);
    f("mh_textTitle1", mh_textTitle1);
    f("mh_textTitle2", mh_textTitle2);
    f("m_rndAnswer", m_rndAnswer);
    f("m_angle", m_angle);
}

void ViewParentControl::Init() {
    // The first instance to initialise stays the one This() returns; later ones leave it alone.
    if (!mi_this) mi_this = this;
    Hide();
}

void ViewParentControl::SetLanguage() {
    ILocales* locales = Locales::This();
    if (!locales) return;
    if (mh_textTitle1) mh_textTitle1->text = locales->GetLocale(category() + "title1");
    if (mh_textTitle2) mh_textTitle2->text = locales->GetLocale(category() + "title2");
}

void ViewParentControl::SetPortrait() {
    Layout();
    if (mh_transScale) mh_transScale->SetLocalScale({_PORTRAIT_SCALE, _PORTRAIT_SCALE, 1});
}

void ViewParentControl::SetLandscape() {
    Layout();
    if (mh_transScale) mh_transScale->SetLocalScale({1, 1, 1});
}

void ViewParentControl::Layout() {
    IViewResources* resources = ViewResources::This();
    IMirtViews* root = MirtViews::This();
    const Engine::Vector2 screen = root ? root->screenFullSize() : Engine::Vector2{};
    if (mc_spRenFon) {
        if (resources) mc_spRenFon->sprite = resources->rect_180_angle_0_pivol_center();
        mc_spRenFon->size = screen;
    }
    // Same size as the background, so the area that catches taps matches the area that is dimmed.
    if (mh_collider) mh_collider->size = screen;

    IViewResources_ParentControl* art = resources ? resources->iParentControl() : nullptr;
    if (!art) return;
    const Engine::Vector2 mid{0.5f, 0.5f};
    if (mc_butClosed)
        mc_butClosed->SetBgSprite(ViewResources::CreateSprite(art->butClosed(), mid, _PPU_CLOSED));
    // Three colours repeat along the buttons: index 0 is yellow, 1 pink, 2 green, and index 3
    // would be yellow again.
    Engine::Texture2D* const colours[] = {art->butYellow(), art->butPink(), art->butGreen()};
    for (size_t i = 0; i < ml_butParentControl.size(); ++i) {
        ParentControlButton* button = ml_butParentControl[i];
        if (!button) continue;
        Engine::Sprite* sprite = ViewResources::CreateSprite(colours[i % 3], mid, _PPU_ANSWER);
        if (!sprite) {
            Debug::LogWarning(
                Str("ViewParentControl: no art for answer button ", i, "; it keeps its sprite"));
            continue;
        }
        button->SetSprite(sprite, sprite->size());
    }
}

void ViewParentControl::Show(DL_OnButtonResponce onFinish) {
    mDl_onFinish = std::move(onFinish);
    // IEHit leaves the answer enlarged after its pop, so the scale is put back before the next
    // question appears.
    if (mh_textNumber_answer) mh_textNumber_answer->transform()->SetLocalScale({1, 1, 1});
    AView::Show();
    // A second Show restarts the slide rather than letting two routines drive the panel.
    if (m_routine) StopRoutine(m_routine);
    m_routine = StartRoutine(IEShow());
}

void ViewParentControl::InitLocal() {
    const int sum = Engine::Random::Range(_SUM_MIN, _SUM_END);
    m_rndAnswer = sum;
    // The first addend runs from 0 to sum - 1, so the second is at least 1. Equal addends are
    // drawn again, which can only happen with an even sum: for 8, a first of 4 is rejected while 3
    // gives 3 + 5. With a sum of at least 5 there are other values to land on, so the loop can
    // end.
    int first = Engine::Random::Range(0, sum);
    while (first == sum - first)
        first = Engine::Random::Range(0, sum);
    if (mh_textNumber_1) mh_textNumber_1->text = std::to_string(first);
    if (mh_textNumber_2) mh_textNumber_2->text = std::to_string(sum - first);
    if (mh_textNumber_answer) mh_textNumber_answer->text = "?";

    const int n = static_cast<int>(ml_butParentControl.size());
    std::vector<int> values(n, 0);
    // The right answer takes a random place first; the other places are then filled around it.
    if (n > 0) values[Engine::Random::Range(0, n)] = sum;
    // The wrong answers come from the nine digits other than the sum, and a drawn digit is
    // removed, so two buttons cannot show the same one. With a sum of 7 and three buttons, {0, 7,
    // 0} may become {2, 7, 9}. A drawn 0 is a valid wrong answer: the loop has already moved past
    // that place. Beyond ten buttons the digits run out and the remaining places show 0.
    std::vector<int> candidates;
    for (int digit = 0; digit <= 9; ++digit)
        if (digit != sum) candidates.push_back(digit);
    // The sum is never 0, so a 0 marks a place still to fill.
    for (int i = 0; i < n && !candidates.empty(); ++i) {
        if (values[i] != 0) continue;
        const int k = Engine::Random::Range(0, static_cast<int>(candidates.size()));
        values[i] = candidates[k];
        candidates.erase(candidates.begin() + k);
    }
    for (int i = 0; i < n; ++i)
        if (ml_butParentControl[i]) ml_butParentControl[i]->SetNumber(values[i]);
}

void ViewParentControl::OnClick(AButton* aButton) {
    if (!aButton) return;
    if (aButton->eButton() == EButton::_QUIT) {
        // The close button goes through OnAnswer as well, so it obeys the same lock. Its value of
        // -99 cannot be mistaken for a digit.
        OnAnswer(_ANSWER_QUIT);
    } else if (aButton->eButton() == EButton::_YES) {
        if (auto* answer = dynamic_cast<ParentControlButton*>(aButton)) OnAnswer(answer->number());
    }
}

void ViewParentControl::OnAnswer(int number) {
    // Also drops taps during the slide in.
    if (m_routine) return;
    if (number == _ANSWER_QUIT) {
        // The answer text is still "?" here, which Finish turns into _ESC.
        m_routine = StartRoutine(IEHide());
    } else if (number == m_rndAnswer) {
        // More than display: Finish later parses this text and compares it with m_rndAnswer to
        // answer _YES.
        if (mh_textNumber_answer) mh_textNumber_answer->text = std::to_string(number);
        m_routine = StartRoutine(IEHit());
    } else {
        m_routine = StartRoutine(IEMiss());
    }
}

// The y at which the panel is hidden, with the screen's bottom edge at -1. A frame 1.2 high gives
// -0.6 - 1 = -1.6, which puts its top exactly on the edge. Without a frame, or with empty bounds,
// the result is -1.
float ViewParentControl::StartY() const {
    float height = 0;
    if (mc_spRenFrameBg) {
        const Engine::Bounds2D b = mc_spRenFrameBg->bounds();
        if (!b.empty()) height = b.max.y - b.min.y;
    }
    // Half the frame below the bottom edge: the panel starts just out of sight.
    return -height * 0.5f - 1;
}

void ViewParentControl::SetFonAlpha(float alpha) {
    if (mc_spRenFon) mc_spRenFon->color.a = alpha;
}

void ViewParentControl::SetPanelY(float y) {
    if (!mh_trans) return;
    Engine::Vector3 p = mh_trans->localPosition();
    mh_trans->SetLocalPosition({p.x, y, p.z});
}

Engine::Routine ViewParentControl::IEShow() {
    const float startY = StartY();
    // Alpha and position are set before the background is activated, so it does not appear with
    // the values of an earlier showing.
    SetFonAlpha(0);
    SetPanelY(startY);
    if (mc_spRenFon) mc_spRenFon->gameObject()->SetActive(true);
    InitLocal();
    float t = 0;
    co_await Engine::NextFrame{};
    for (;;) {
        t += Engine::Time::deltaTime * _SPEED_SLIDE;
        SetFonAlpha(t * _ALPHA_FON);
        // The curve runs from -1 to 0, so the negated value is the share of startY still left.
        // With startY at -1.6, a curve value of -0.25 puts the panel at -0.4. At 1.33 per second
        // the slide takes about 0.75 seconds.
        SetPanelY(startY * -mac_hideng.Evaluate(t));
        if (t >= 1) break;
        co_await Engine::NextFrame{};
    }
    // The last step usually overshoots 1, so the panel is set to the exact centre instead of
    // relying on the curve there.
    SetPanelY(0);
    m_routine = {};
}

// Plays the slide of IEShow backwards, with t falling from 1 to 0 on the same curve. It can assume
// a centred panel, since OnAnswer starts nothing while the slide in is running.
Engine::Routine ViewParentControl::IEHide() {
    const float startY = StartY();
    float t = 1;
    co_await Engine::NextFrame{};
    for (;;) {
        t -= Engine::Time::deltaTime * _SPEED_SLIDE;
        SetFonAlpha(t * _ALPHA_FON);
        SetPanelY(startY * -mac_hideng.Evaluate(t));
        if (t <= 0) break;
        co_await Engine::NextFrame{};
    }
    // t may have dropped below 0 in the last step, so alpha and position are set to their exact
    // end values.
    SetFonAlpha(0);
    SetPanelY(startY);
    Finish();
}

void ViewParentControl::Finish() {
    // Cleared first: the callback may show the gate again.
    m_routine = {};
    // Taken out of the member before the call, so one Show cannot be answered twice.
    DL_OnButtonResponce onFinish = std::move(mDl_onFinish);
    mDl_onFinish = nullptr;
    EButtonResponse response = EButtonResponse::_ESC;
    const std::string text = mh_textNumber_answer ? mh_textNumber_answer->text : std::string();
    if (!text.empty() && text.find('?') == std::string::npos) {
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text has to be a number equal to the sum: with a sum of 7, "7" gives _YES,
        // while "7a" or "8" stays _ESC.
        if (error == std::errc() && end == text.data() + text.size() && number == m_rndAnswer)
            response = EButtonResponse::_YES;
    }
    if (onFinish) onFinish(response);
    Hide();
}

Engine::Routine ViewParentControl::IEHit() {
    Engine::Transform* sum = mh_textNumber_answer ? mh_textNumber_answer->transform() : nullptr;
    float t = 0;
    // OnAnswer has already written the sum, so it starts at scale zero and grows into view.
    if (sum) sum->SetLocalScale({0, 0, 1});
    co_await Engine::NextFrame{};
    for (;;) {
        t += Engine::Time::deltaTime * _SPEED_HIT;
        // A curve value of 0.5 gives a scale of 0.65, and 1 gives 1.3. The pop takes about 0.7
        // seconds.
        const float s = mac_scaleHit.Evaluate(t) * _SCALE_HIT;
        if (sum) sum->SetLocalScale({s, s, 1});
        if (t >= 1) break;
        co_await Engine::NextFrame{};
    }
    t = 0;
    co_await Engine::NextFrame{};
    for (;;) {
        t += Engine::Time::deltaTime;
        if (t >= _PAUSE_HIT) break;
        co_await Engine::NextFrame{};
    }
    // m_routine goes straight from this routine to the next without being emptied, so no tap gets
    // in between the pop and the slide out.
    m_routine = StartRoutine(IEHide());
}

Engine::Routine ViewParentControl::IEMiss() {
    float t = _SHAKE_START;
    // The resting x is kept because the shake is an offset from it and has to return to it.
    const float startX = mh_transNumbers ? mh_transNumbers->localPosition().x : 0;
    auto rowX = [this](float x) {
        if (!mh_transNumbers) return;
        Engine::Vector3 p = mh_transNumbers->localPosition();
        mh_transNumbers->SetLocalPosition({x, p.y, p.z});
    };
    co_await Engine::NextFrame{};
    for (;;) {
        t += Engine::Time::deltaTime;
        m_angle += Engine::Time::deltaTime * _SHAKE_SPEED;
        // m_angle is in degrees and std::sin takes radians. At 60 frames a second the phase moves
        // 36 degrees a frame, and 36 degrees shifts the row by about 0.029.
        rowX(startX + std::sin(m_angle * std::numbers::pi_v<float> / 180) * _SHAKE_AMPLITUDE);
        if (t >= 1) break;
        co_await Engine::NextFrame{};
    }
    // The phase can stop at any point of the swing, so the row is put back explicitly.
    rowX(startX);
    t = 0;
    co_await Engine::NextFrame{};
    for (;;) {
        t += Engine::Time::deltaTime;
        if (t >= _PAUSE_MISS) break;
        co_await Engine::NextFrame{};
    }
    // The new question comes only after the pause, and the lock is released after that, so no tap
    // is judged while the question changes.
    InitLocal();
    m_routine = {};
}

}  // namespace Mirt::SDK::UI
