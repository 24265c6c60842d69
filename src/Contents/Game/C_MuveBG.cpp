#include "Contents/Game/C_MuveBG.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>

#include "Contents/Game/C_ButtonBGMuve.h"
#include "Contents/Game/C_Decor.h"
#include "Contents/Game/C_InstrumentController.h"
#include "Contents/Game/Instruments/InstrumentCalls.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Mananger/SaundClips.h"
#include "Contents/Other/C_Variable.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

using Engine::Debug;
using Engine::Str;
using Engine::Vector3;

namespace {
constexpr int kScrollClick = 1;
static_assert(std::string_view(SaundClips::kUi[kScrollClick]) == "Saund/UI/Scroll");
}  // namespace

void C_MuveBG::Bind(Engine::Fields& f) {
    f("c_buttonBGMuveLeft", c_buttonBGMuveLeft);
    f("c_buttonBGMuveRight", c_buttonBGMuveRight);
    f("mt_bgTrans", mt_bgTrans);
    f("mt_tableTrans", mt_tableTrans);
    f("mt_instrument", mt_instrument);
    f("ac_muveBG", ac_muveBG);
    f("ac_muveTable", ac_muveTable);
    f("mt_targetMuve", mt_targetMuve);
    f("m_stepBGMuve", m_stepBGMuve);
    f("m_stepTableMuve", m_stepTableMuve);
    f("m_down", m_down);
    f("m_up", m_up);
    f("m_clik", m_clik);
}

void C_MuveBG::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

// A missing part counts as x 0, so the keys still get a number and the other part can pan.
float C_MuveBG::LocalX(const Engine::Transform* t, const char* field) {
    if (t) return t->localPosition().x;
    WarnOnce(field, Str("C_MuveBG: ", field, " is not set; that part of the salon does not pan"));
    return 0;
}

void C_MuveBG::SetLocalX(Engine::Transform* t, float x) {
    if (!t) return;
    const Vector3 p = t->localPosition();
    t->SetLocalPosition({x, p.y, p.z});
}

// Makes the curve run from `from` at time 0 to `to` at time 1, the span that IEMuveBG walks
// through.
void C_MuveBG::SetKeys(Engine::AnimationCurve& curve, const char* field, float from, float to) {
    if (curve.length() != 2) {
        // Both keys are rewritten with flat tangents anyway, so a fresh pair loses nothing.
        WarnOnce(Str("curve/", field), Str("C_MuveBG: ", field, " has ", curve.length(),
                                           " keys instead of 2; a two-key curve is used"));
        curve = Engine::AnimationCurve({{0, from}, {1, to}});
        return;
    }
    curve.MoveKey(0, 0, from);
    curve.MoveKey(1, 1, to);
}

void C_MuveBG::f_Init() {
    m_clik = false;
    if (!C_Variable::mc_this)
        WarnOnce("variable", "C_MuveBG: no C_Variable in the scene; the table stays locked");
    // mc_this doubles as the mark that measuring has been done, so later calls go on with the
    // steps already found.
    if (!mc_this) {
        mc_this = this;
        f_SetPosDistance();
    } else {
        f_StartGame();
    }
}

void C_MuveBG::MeasurePages() {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) {
        Debug::LogWarning(Str("C_MuveBG: no main camera; the page steps stay ", m_stepBGMuve, " and ",
                              m_stepTableMuve, " and the page anchors stay where they are"));
        return;
    }
    const bool markersOk = static_cast<int>(mt_targetMuve.size()) >= kMarkers &&
                           std::all_of(mt_targetMuve.begin(), mt_targetMuve.begin() + kMarkers,
                                       [](const Engine::Transform* t) { return t != nullptr; });
    if (!markersOk) {
        Debug::LogWarning(Str("C_MuveBG: mt_targetMuve needs ", kMarkers, " markers (", mt_targetMuve.size(),
                              " given, or one is empty); the page steps stay ", m_stepBGMuve, " and ",
                              m_stepTableMuve, " and the page anchors stay where they are"));
        return;
    }
    Engine::Transform* m0 = mt_targetMuve[0];
    Engine::Transform* m1 = mt_targetMuve[1];
    Engine::Transform* m2 = mt_targetMuve[2];
    const float width = static_cast<float>(Engine::Screen::width());
    const Vector3 corner = camera->ScreenToWorldPoint({width, 0, 0});
    m0->SetPosition(corner);
    for (Engine::Transform* m : {m1, m2}) {
        const Vector3 p = m->position();
        m->SetPosition({p.x, corner.y, corner.z});
    }
    m_stepBGMuve = Vector3::Distance(m0->position(), m1->position()) / kPageSteps;
    m_stepTableMuve = Vector3::Distance(m0->position(), m2->position()) / kPageSteps;

    // h is one table step as the screen measures it: on page -k the table has carried anchor k to the
    // screen's centre (camera at x 0).
    const float g = camera->WorldToScreenPoint(m2->position()).x;
    const float h = camera->ScreenToWorldPoint({0.5f * width + g - width, 0, 0}).x / kPageSteps;
    if (static_cast<int>(mt_instrument.size()) < kAnchors)
        Debug::LogWarning(Str("C_MuveBG: mt_instrument has ", mt_instrument.size(),
                              " page anchors instead of ", kAnchors, "; the missing ones are not laid out"));
    const int anchors = std::min(static_cast<int>(mt_instrument.size()), kAnchors);
    for (int k = 0; k < anchors; ++k) {
        Engine::Transform* anchor = mt_instrument[k];
        if (!anchor) {
            Debug::LogWarning(Str("C_MuveBG: mt_instrument[", k, "] is empty; it is not laid out"));
            continue;
        }
        const Vector3 p = anchor->position();
        anchor->SetPosition({static_cast<float>(k) * h, p.y, p.z});
        FitPage(k, anchor, corner.x - camera->transform()->position().x);
    }
    m_measured = true;
}

namespace {
// What stands on a page: the tray icons and the decor items, each a child with a collider of its own,
// either under the page anchor or under a holder (the decor shelf).
void CollectItems(Engine::Transform* t, std::vector<Engine::Transform*>& items) {
    const int count = t->childCount();
    for (int i = 0; i < count; ++i) {
        Engine::Transform* child = t->GetChild(i);
        if (child->gameObject()->GetComponent<Engine::Collider2D>())
            items.push_back(child);
        else
            CollectItems(child, items);
    }
}
}  // namespace

void C_MuveBG::TakePageItems(int page, Engine::Transform* anchor) {
    std::vector<Engine::Transform*> items;
    CollectItems(anchor, items);
    const float middle = anchor->position().x;
    std::vector<PageItem>& taken = m_pageItems[page];
    for (Engine::Transform* item : items) {
        PageItem entry{item, item->parent(), item->localPosition().x, item->position().x - middle, 0};
        // How far its pictures reach past its own x, away from the middle; the glares, which twinkle over an
        // item only while it waits to be picked, are off at this point and left out.
        for (const Engine::SpriteRenderer* r :
             item->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>()) {
            const Engine::Bounds2D b = r->bounds();
            if (!b.empty())
                entry.outer = std::max(
                    entry.outer, entry.at > 0 ? b.max.x - middle - entry.at : middle + entry.at - b.min.x);
        }
        taken.push_back(entry);
    }
}

void C_MuveBG::FitPage(int page, Engine::Transform* anchor, float halfWidth) {
    // Taken once, with everything resting on its page: later layouts start again from these places.
    if (!m_pageItems.count(page)) TakePageItems(page, anchor);
    const std::vector<PageItem>& items = m_pageItems[page];
    const float room = halfWidth - kPageMargin;
    // The largest share of its distance from the middle that every item can keep with its pictures'
    // outer side inside the room.
    float squeeze = 1;
    for (const PageItem& item : items) {
        if (std::abs(item.at) < 1e-4f) continue;
        if (std::abs(item.at) + item.outer > room)
            squeeze = std::min(squeeze, std::max(0.0f, room - item.outer) / std::abs(item.at));
    }
    // Drawn in towards the middle as a whole: the gaps keep their proportions and the middle stays free.
    for (const PageItem& item : items) {
        const float x = squeeze >= 1 ? item.localX : item.localX * squeeze;
        // A decor item on the character, or in a child's hand, is left where it is; its shelf place follows.
        if (item.item->parent() == item.parent) {
            const Vector3 p = item.item->localPosition();
            item.item->SetLocalPosition({x, p.y, p.z});
        }
        if (C_Decor* decor = item.item->gameObject()->GetComponent<C_Decor>(); decor && decor->isSetUp())
            decor->m_startPos.x = x;
    }
}

void C_MuveBG::f_SetPosDistance() {
    // Comes before the table is shifted, because the markers and anchors are read and placed in
    // world positions, which change if the table carries them.
    MeasurePages();
    if (mt_bgTrans) {
        const Vector3 p = mt_bgTrans->localPosition();
        mt_bgTrans->SetLocalPosition({0, p.y, kBgZ});
    }
    SetLocalX(mt_tableTrans, kTableStartX);
    f_StartGame();
}

void C_MuveBG::f_StartGame() {
    // The keys start at the present x, so the same code serves the first slide in from
    // kTableStartX and a return from a later page. m_idMuveTable is not touched here.
    SetKeys(ac_muveTable, "ac_muveTable", LocalX(mt_tableTrans, "mt_tableTrans"), 0);
    SetKeys(ac_muveBG, "ac_muveBG", LocalX(mt_bgTrans, "mt_bgTrans"), 0);
    StartPan();
    if (c_buttonBGMuveRight)
        c_buttonBGMuveRight->f_ActivButton();
    else
        WarnOnce("right", "C_MuveBG: c_buttonBGMuveRight is not set; there is no forward arrow");
}

void C_MuveBG::Update() {
    if (!C_Variable::mc_this || !C_Variable::mc_this->m_muveTable) return;
    const Instrument::Phase phase = Instrument::PointerPhase();
    if (phase != Instrument::Phase::Press && phase != Instrument::Phase::Release) return;
    const auto pointer = Instrument::PointerWorld("C_MuveBG");
    // Press and release both have to lie below kSwipeZoneY to count.
    if (!pointer || pointer->y >= kSwipeZoneY) return;
    if (phase == Instrument::Phase::Press) {
        m_down = pointer->x;
        m_clik = true;
        return;
    }
    if (!m_clik) return;
    m_up = pointer->x;
    m_clik = false;
    // Moving right steps the page number up, moving left steps it down. A shift smaller than
    // kSwipeMin is no swipe.
    if (m_up >= m_down + kSwipeMin)
        f_SetMuveBG(1);
    else if (m_up <= m_down - kSwipeMin)
        f_SetMuveBG(-1);
}

void C_MuveBG::f_SetMuveBG(int _direction) {
    C_Variable* shared = C_Variable::mc_this;
    if (!shared) {
        WarnOnce("variable", "C_MuveBG: no C_Variable in the scene; the table stays locked");
        return;
    }
    // A reference, so the clamp and the step below write straight into C_Variable. Page numbers
    // fall as the table moves left, which makes kLastPage the lower bound.
    int& page = shared->m_idMuveTable;
    if (page > kFirstPage || page < kLastPage) {
        Debug::LogWarning(Str("C_MuveBG: table page ", page, " is outside ", kFirstPage, "..", kLastPage,
                              "; it is taken as the nearest page"));
        page = std::clamp(page, kLastPage, kFirstPage);
    }
    const bool taken = (_direction == 1 && page < kFirstPage) || (_direction == -1 && page > kLastPage);
    if (_direction != 1 && _direction != -1) {
        Debug::LogWarning(
            Str("C_MuveBG: a page step of ", _direction, " is neither +1 nor -1; nothing moves"));
    } else if (taken) {
        // The target is one step from the present x, so it meets a page only if the table is at
        // rest; for swipes, Update sees to that by checking the lock.
        const float bg = LocalX(mt_bgTrans, "mt_bgTrans");
        const float table = LocalX(mt_tableTrans, "mt_tableTrans");
        SetKeys(ac_muveBG, "ac_muveBG", bg, bg + static_cast<float>(_direction) * m_stepBGMuve);
        SetKeys(ac_muveTable, "ac_muveTable", table,
                table + static_cast<float>(_direction) * m_stepTableMuve);
        // The number changes at the start of the pan, so C_Decor::f_ChekTable answers for the new
        // page at once: going from -4 to -5 shuts out the trappings, and a held one is sent back
        // on release.
        page += _direction;
        if (C_InstrumentController::mc_this)
            C_InstrumentController::mc_this->f_MuveBg();
        else
            WarnOnce("tray", "C_MuveBG: no tray controller; a pan puts no instrument back");
        StartPan();
    }
    ArrowsByPage(page);
}

void C_MuveBG::ArrowsByPage(int page) {
    auto arrow = [this](C_ButtonBGMuve* button, const char* field) {
        if (!button) WarnOnce(field, Str("C_MuveBG: ", field, " is not set; that pan arrow never shows"));
        return button;
    };
    // Only the end pages and their neighbours switch an arrow; a pan moves one page at a time, so
    // nothing needs switching in between. The two neighbours have to be different pages, or the
    // last branch would not be reached.
    if (page == kFirstPage) {
        if (C_ButtonBGMuve* b = arrow(c_buttonBGMuveLeft, "c_buttonBGMuveLeft")) b->f_DiactivButton();
    } else if (page == kFirstPage - 1) {
        if (C_ButtonBGMuve* b = arrow(c_buttonBGMuveLeft, "c_buttonBGMuveLeft")) b->f_ActivButton();
    } else if (page == kLastPage) {
        if (C_ButtonBGMuve* b = arrow(c_buttonBGMuveRight, "c_buttonBGMuveRight")) b->f_DiactivButton();
    } else if (page == kLastPage + 1) {
        if (C_ButtonBGMuve* b = arrow(c_buttonBGMuveRight, "c_buttonBGMuveRight")) b->f_ActivButton();
    }
}

void C_MuveBG::StartPan() {
    // A pan still running would fight the new one over the positions.
    StopRoutine(m_muveRoutine);
    m_muveRoutine = StartRoutine(IEMuveBG());
}

void C_MuveBG::f_FitScreen() {
    if (!m_measured) return;
    const float oldBG = m_stepBGMuve, oldTable = m_stepTableMuve;
    const float bgX = LocalX(mt_bgTrans, "mt_bgTrans"), tableX = LocalX(mt_tableTrans, "mt_tableTrans");
    // The page anchors are laid out with the table at home, as at the first layout.
    SetLocalX(mt_tableTrans, 0);
    MeasurePages();
    // Every place of the room and the table is a number of steps from home: it keeps that number.
    auto along = [](float x, float from, float to) { return from > 0 ? x / from * to : x; };
    SetLocalX(mt_bgTrans, along(bgX, oldBG, m_stepBGMuve));
    SetLocalX(mt_tableTrans, along(tableX, oldTable, m_stepTableMuve));
    for (auto [curve, from, to] : {std::tuple{&ac_muveBG, oldBG, m_stepBGMuve},
                                   std::tuple{&ac_muveTable, oldTable, m_stepTableMuve}}) {
        if (curve->length() != 2) continue;
        const float first = curve->keys()[0].value, last = curve->keys()[1].value;
        curve->MoveKey(0, 0, along(first, from, to));
        curve->MoveKey(1, 1, along(last, from, to));
    }
    // At rest the table stands exactly on its page.
    C_Variable* shared = C_Variable::mc_this;
    if (shared && shared->m_muveTable && shared->m_idMuveTable <= kFirstPage &&
        shared->m_idMuveTable >= kLastPage) {
        const float page = static_cast<float>(shared->m_idMuveTable);
        SetLocalX(mt_bgTrans, page * m_stepBGMuve);
        SetLocalX(mt_tableTrans, page * m_stepTableMuve);
    }
}

// The table stays where the pan was cut; the next f_StartGame takes it from there.
void C_MuveBG::f_DiactivButtons() {
    if (C_Variable::mc_this) C_Variable::mc_this->m_muveTable = false;
    // A pan left running would open the lock again outside the salon.
    StopRoutine(m_muveRoutine);
    m_muveRoutine = {};
    for (C_ButtonBGMuve* button : {c_buttonBGMuveLeft, c_buttonBGMuveRight})
        if (button) button->f_DiactivButton();
}

Engine::Routine C_MuveBG::IEMuveBG() {
    if (C_Variable::mc_this) C_Variable::mc_this->m_muveTable = false;
    if (C_Saund::mc_this)
        C_Saund::mc_this->f_Click(kScrollClick);
    else
        WarnOnce("saund", "C_MuveBG: no C_Saund in the scene; the pan is silent");
    float t = 0;
    // Two units per second make a pan last half a second: with frames of 0.016 s t grows by 0.032,
    // and the loop ends after 32 steps at 1.024. The final x is the curve's value at that t.
    while (t < 1) {
        t += 2 * Engine::Time::deltaTime;
        SetLocalX(mt_bgTrans, ac_muveBG.Evaluate(t));
        SetLocalX(mt_tableTrans, ac_muveTable.Evaluate(t));
        co_await Engine::NextFrame{};
    }
    // A stopped routine does not get here. StartPan makes up for that with a new pan, while
    // f_DiactivButtons leaves the lock closed.
    if (C_Variable::mc_this) C_Variable::mc_this->m_muveTable = true;
}
