#include "SDK/Views/MirtViews.h"

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/UMTD.h"
#include "SDK/Views/Fader.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/ViewResources.h"
#include "SDK/Views/ViewsFullScreens.h"

namespace Mirt::SDK::UI {
using Engine::Debug;
using Engine::Str;

namespace {
// Where the root sits: away from the game's camera and nearer than its near plane, so that only the
// root's own camera sees the views.
constexpr Engine::Vector3 kRootPosition{20, 20, -20};

// Without its views the SDK's start-up never completes (no callback), so the start screen would stay blank.
void CannotGoOn() {
    Engine::Application::QuitWithError(Str("MirtViews: the SDK's views \"", MirtViews::_TEMPLATE_PATH,
                                           "\" cannot be made; the game cannot start"));
}
}  // namespace

void MirtViews::Bind(Engine::Fields& f) {
    f("mc_viewResources", mc_viewResources);
    f("mc_fader", mc_fader);
    f("mc_ViewBannerFon", mc_ViewBannerFon);
    f("mc_ViewBanner", mc_ViewBanner);
    f("mc_viewsFullScreens", mc_viewsFullScreens);
    f("mc_ViewGameTop", mc_ViewGameTop);
    f("mc_camera", mc_camera);
    f("m_xLeft", m_xLeft);
    f("m_screenFullSize", m_screenFullSize);
    f("mac_buttonClick", mac_buttonClick);
    f("mac_lerpScroll", mac_lerpScroll);
}

void MirtViews::Create(DL_OnDone onDone) {
    if (mi_this) {
        if (onDone) onDone();
        return;
    }
    UMTD* dispatcher = UMTD::Instance();  // logs when there is none
    if (!dispatcher) return;
    dispatcher->Enqueue([onDone = std::move(onDone)] {
        // Two calls before the first one ran make one root; both hear of it.
        if (mi_this) {
            if (onDone) onDone();
            return;
        }
        Engine::GameObject* original = Engine::Resources::LoadTemplate(_TEMPLATE_PATH);
        if (!original) {
            Debug::LogError(Str("ERROR.. 001 MirtViews: no template \"", _TEMPLATE_PATH, "\""));
            CannotGoOn();
            return;
        }
        Engine::GameObject* root =
            Engine::Instantiate(original, kRootPosition, Engine::Quaternion::identity());
        auto* views = root ? root->GetComponent<MirtViews>() : nullptr;
        if (!views) {
            Debug::LogError(
                Str("ERROR.. 001 MirtViews: the template \"", _TEMPLATE_PATH, "\" has no MirtViews"));
            CannotGoOn();
            return;
        }
        views->Init(onDone);
    });
}

// The order matters. mi_this is set first so that the views can reach the root from their own
// Init, and the text store has to exist before SetLanguage below, since a page that finds no store
// leaves its captions as they are.
void MirtViews::Init(DL_OnDone onDone) {
    mi_this = this;
    Engine::DontDestroyOnLoad(gameObject());
    Locales::Create();

    // Collects the absent parts into one message: without a fader and a camera it reads "mc_fader,
    // mc_camera". The banner views and the game-top bar are optional and are not reported.
    std::string missing;
    auto need = [&missing](bool present, const char* what) {
        if (!present) missing += missing.empty() ? what : Str(", ", what);
    };
    need(mc_viewResources, "mc_viewResources");
    need(mc_fader, "mc_fader");
    need(mc_viewsFullScreens, "mc_viewsFullScreens");
    need(mc_camera, "mc_camera");
    if (!missing.empty())
        Debug::LogError(Str("MirtViews: the template \"", _TEMPLATE_PATH, "\" lacks ", missing,
                            "; those parts stay off"));

    if (mc_viewResources) mc_viewResources->Init();
    if (mc_fader) mc_fader->Init();
    if (mc_ViewBannerFon) mc_ViewBannerFon->Init();
    if (mc_ViewBanner) mc_ViewBanner->Init();
    if (mc_viewsFullScreens) mc_viewsFullScreens->Init();
    if (mc_ViewGameTop) mc_ViewGameTop->Init();
    SetLanguage();
    // This only queues the layout, so onDone must not count on the views being laid out or on
    // m_screenFullSize being measured yet.
    ChangeOrientation(Engine::Screen::orientation());
    if (onDone) onDone();
}

void MirtViews::SetLanguage() {
    if (mc_ViewBanner) mc_ViewBanner->SetLanguage();
    if (mc_viewsFullScreens) mc_viewsFullScreens->SetLanguage();
    if (mc_ViewGameTop) mc_ViewGameTop->SetLanguage();
}

void MirtViews::ChangeOrientation(int orientation) {
    // The platform reports from its own thread; layout happens on the main thread, in arrival order.
    UMTD* dispatcher = UMTD::Instance();
    if (!dispatcher) return;
    // The lambda holds a raw pointer to the root, so the root must outlive the queue;
    // DontDestroyOnLoad in Init keeps it through scene changes.
    dispatcher->Enqueue([this, orientation] { OnOrientation(orientation); });
}

// Lays out only when the report crosses between portrait and landscape. From the initial 5, a
// report of 1 runs SetPortrait; a following 2 is stored but lays out nothing; a 3 then runs
// SetLandscape. The screen edge is measured again on every report, even an ignored one.
void MirtViews::OnOrientation(int orientation) {
    ScreenEdge();
    const int stored = me_screenOrientation;
    const bool wasPortrait = stored == _PORTRAIT || stored == _PORTRAIT_UPSIDE_DOWN;
    const bool wasLandscape = stored == _LANDSCAPE_LEFT || stored == _LANDSCAPE_RIGHT;
    if (orientation == _PORTRAIT || orientation == _PORTRAIT_UPSIDE_DOWN) {
        // Stored before the layout runs, so a view that asks isScreenPortrait() meanwhile gets the
        // new answer.
        me_screenOrientation = orientation;
        if (!wasPortrait) SetPortrait();
    } else if (orientation == _LANDSCAPE_LEFT || orientation == _LANDSCAPE_RIGHT) {
        me_screenOrientation = orientation;
        if (!wasLandscape) SetLandscape();
    }
    // Anything else (none, auto-rotation) is not an orientation to lay out for.
}

void MirtViews::ScreenEdge() {
    if (!mc_camera) return;
    // Screen point (0, 0) lies on the left edge. With the root at x = 20 and that edge at world x
    // = 18.2, m_xLeft is -1.8 and the full size is (3.6, 2). Doubling assumes the root is at the
    // horizontal centre of the camera's picture; the height is fixed, not measured.
    m_xLeft = mc_camera->ScreenToWorldPoint({0, 0, 0}).x - transform()->position().x;
    m_screenFullSize = {-2 * m_xLeft, 2};
}

void MirtViews::SetPortrait() {
    if (mc_viewResources) mc_viewResources->SetPortrait();
    // The fader takes the measured size instead of a portrait or landscape call, so ScreenEdge
    // must have run before.
    if (mc_fader) mc_fader->SetOrientation(m_screenFullSize);
    if (mc_ViewBanner) mc_ViewBanner->SetPortrait();
    if (mc_viewsFullScreens) mc_viewsFullScreens->SetPortrait();
    if (mc_ViewGameTop) mc_ViewGameTop->SetPortrait();
}

void MirtViews::SetLandscape() {
    if (mc_viewResources) mc_viewResources->SetLandscape();
    if (mc_fader) mc_fader->SetOrientation(m_screenFullSize);
    if (mc_ViewBanner) mc_ViewBanner->SetLandscape();
    if (mc_viewsFullScreens) mc_viewsFullScreens->SetLandscape();
    if (mc_ViewGameTop) mc_ViewGameTop->SetLandscape();
}

float MirtViews::GetWidthTextMesh(const Engine::TextMesh* textMesh) {
    return textMesh ? textMesh->Width() : 0;
}

float MirtViews::GetWidthTextMeshWithSpace(const Engine::TextMesh* textMesh) {
    return textMesh ? textMesh->WidthOfWidestWord() : 0;
}

}  // namespace Mirt::SDK::UI
