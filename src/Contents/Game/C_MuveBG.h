#pragma once
// The salon table pan: seven pages, 0 (home) down to -6. A swipe along the bottom of the screen or a tap
// on a pan arrow slides the table and the salon background by one page, each by its own step, and puts a
// picked instrument back. The page steps are measured once from three markers laid out against the screen.
//
// The first f_Init measures the page steps from the three mt_targetMuve markers (marker 0 goes to the
// screen's bottom-right corner; markers 1 and 2 mark where the room's and the table's travel ends: marker 1
// stands beyond the screen's right edge by the room's travel (0.6 units behind the station, the same on
// every aspect), marker 2 at the counter's far end in the salon, which is placed for the screen's aspect,
// so both steps stay positive on every aspect) and puts page anchor k at k table steps. A page whose items
// (tray icons, decor items: the children with a collider, under the anchor or under a holder) would reach
// past the screen's sides, as the tray does on 4:3, has them drawn in towards its middle, in proportion,
// until they keep kPageMargin from the sides; on 16:9 nothing moves. Later visits only slide the table
// home. Missing markers keep the scene's m_stepBGMuve /
// m_stepTableMuve; missing parts are warned about once and skipped. A stored page outside 0..-6 is taken
// as the nearest page. f_DiactivButtons also stops a running pan, so the lock never reopens outside the
// salon. A new pan replaces the one still running. Swipes are read in Update through
// Instrument::PointerPhase / PointerWorld; the arrows take presses with OnMouseDown, like C_ArrowMeny.
//
// A screen that changes its size after the first layout (a window resized, a phone turned) gets the layout
// again through f_FitScreen, mid-visit too: the pages are measured anew from the items' places as the scene
// laid them out (so a turn there and back puts every item back where it was), the decor items' shelf places
// follow, and the room and the table stand at the current page's place for the new steps (a pan under way
// goes on to it).
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"

class C_ButtonBGMuve;

class C_MuveBG : public Engine::Behaviour {
    COMPONENT_TYPE(C_MuveBG)
public:
    static constexpr int kFirstPage = 0;
    static constexpr int kLastPage = -6;
    static constexpr int kPageSteps = kFirstPage - kLastPage;
    static constexpr int kMarkers = 3;
    static constexpr int kAnchors = kPageSteps + 1;
    // Swipes count only below this world y, and only when they travel at least kSwipeMin in x.
    static constexpr float kSwipeZoneY = -0.6f;
    static constexpr float kSwipeMin = 0.1f;
    // Where the first layout puts the background (local z) and the table (local x, off to the right).
    static constexpr float kBgZ = 9.5f;
    static constexpr float kTableStartX = 2.5f;
    // The least gap between a page's outermost picture and the screen's side.
    static constexpr float kPageMargin = 0.04f;

    static inline C_MuveBG* mc_this = nullptr;

    C_ButtonBGMuve* c_buttonBGMuveLeft = nullptr;   // back arrow, _direction +1
    C_ButtonBGMuve* c_buttonBGMuveRight = nullptr;  // forward arrow, _direction -1
    Engine::Transform* mt_bgTrans = nullptr;
    Engine::Transform* mt_tableTrans = nullptr;
    std::vector<Engine::Transform*> mt_instrument;  // page anchors 0-6 along the table
    Engine::AnimationCurve ac_muveBG;               // two keys, rewritten before each pan
    Engine::AnimationCurve ac_muveTable;
    std::vector<Engine::Transform*> mt_targetMuve;  // markers 0-2 the page steps are measured from
    float m_stepBGMuve = 0;
    float m_stepTableMuve = 0;
    float m_down = 0;     // world x of the swipe's press
    float m_up = 0;       // world x of its release
    bool m_clik = false;  // a swipe began in the zone and has not been released there

    void Bind(Engine::Fields& f) override;
    void Update() override;
    void OnDestroy() override;

    // At every visit start: the first call lays the table out, later ones bring it home.
    void f_Init();
    void f_SetPosDistance();
    void f_StartGame();
    // One page step: +1 back towards page 0, -1 forward; the arrows follow the resulting page.
    void f_SetMuveBG(int _direction);
    // Table locked and both arrows out: the salon is closing.
    void f_DiactivButtons();
    // The layout again for the screen's new size; nothing before the first layout.
    void f_FitScreen();

    Engine::Routine IEMuveBG();

private:
    // Markers to the screen's bottom-right corner, the page steps and the page anchors.
    void MeasurePages();
    // A page whose pictures reach past the screen's sides is drawn in towards its middle to fit.
    void FitPage(int page, Engine::Transform* anchor, float halfWidth);
    // The items of each page as the scene placed them, taken at the first layout.
    struct PageItem {
        Engine::Transform* item = nullptr;
        Engine::Transform* parent = nullptr;  // where it stands when it is on its page
        float localX = 0;                     // its local x there
        float at = 0;                         // its world x from the page's middle
        float outer = 0;                      // how far its pictures reach past that, away from the middle
    };
    void TakePageItems(int page, Engine::Transform* anchor);
    void StartPan();
    void ArrowsByPage(int page);
    float LocalX(const Engine::Transform* t, const char* field);
    static void SetLocalX(Engine::Transform* t, float x);
    // Both keys of a pan curve, from `from` at 0 to `to` at 1.
    void SetKeys(Engine::AnimationCurve& curve, const char* field, float from, float to);

    Engine::RoutineHandle m_muveRoutine;
    std::map<int, std::vector<PageItem>> m_pageItems;
    bool m_measured = false;
};
