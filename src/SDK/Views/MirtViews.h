#pragma once
// The root of the SDK's views: one object for the whole run, shared by every scene. It knows the screen
// geometry the views lay themselves out against, switches their layout between portrait and landscape, and
// keeps the colours, curves and text measures the views share. The root sits at (20, 20, -20) with its own
// camera (depth 10, clearing depth only). A missing or broken template "Mirt/mirtViews" stops the start-up
// (no callback) and ends the run through Application::QuitWithError.
#include <string>

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "SDK/Callbacks.h"

namespace Engine {
class Camera;
class TextMesh;
}  // namespace Engine

namespace Mirt::SDK::UI {

class ViewResources;
class Fader;
class ViewsFullScreens;

// What the root asks of the banner views and the game-top bar.
class IViewOrientation {
public:
    static constexpr const char* kInterfaceName = "IViewOrientation";
    virtual ~IViewOrientation() = default;
    virtual void Init() = 0;
    virtual void SetLanguage() = 0;
    virtual void SetPortrait() = 0;
    virtual void SetLandscape() = 0;
};

// A scene reference to a view by the interface it implements: the first component of the named object
// that implements it. Views are components of many classes, so a reference by component class does not fit.
template <class I>
struct ViewRefCodec {
    static Engine::Json Save(I* view, Engine::RefContext& refs) {
        auto* component = dynamic_cast<Engine::Component*>(view);
        return refs.SaveObject(component ? component->gameObject() : nullptr);
    }
    static void Load(const Engine::Json& j, I*& view, Engine::RefContext& refs, const std::string& where) {
        view = nullptr;
        if (j.is_null()) return;
        I** slot = &view;
        refs.DeferObject(
            j,
            [slot](Engine::GameObject* o) {
                *slot = nullptr;
                if (!o) return;
                for (const auto& c : o->components())
                    if (auto* found = dynamic_cast<I*>(c.get())) {
                        *slot = found;
                        return;
                    }
                throw Engine::LoadError("object '" + o->path() + "' has no " + I::kInterfaceName);
            },
            where);
    }
};

class IMirtViews {
public:
    virtual ~IMirtViews() = default;
    virtual Engine::Camera* camera() const = 0;
    // World x of the left screen edge relative to the root (negative).
    virtual float xLeft() const = 0;
    // Screen size in world units: (-2 x xLeft, 2).
    virtual Engine::Vector2 screenFullSize() const = 0;
    virtual const Engine::AnimationCurve& acButtonClick() const = 0;
    virtual const Engine::AnimationCurve& acLerpScroll() const = 0;
    virtual Engine::Color GetButtonColorActive() = 0;
    virtual Engine::Color GetButtonColorDisabled() = 0;
    // Safe from any thread: the work runs on the dispatcher.
    virtual void ChangeOrientation(int orientation) = 0;
    virtual void SetLanguage() = 0;
    // World width of the whole text as one line; 0 for none.
    virtual float GetWidthTextMesh(const Engine::TextMesh* textMesh) = 0;
    // World width of the widest piece between spaces.
    virtual float GetWidthTextMeshWithSpace(const Engine::TextMesh* textMesh) = 0;
};

class MirtViews : public Engine::Behaviour, public IMirtViews {
    COMPONENT_TYPE(MirtViews)
public:
    static constexpr const char* _TEMPLATE_PATH = "Mirt/mirtViews";
    // The platform's orientation numbers; 0 means none reported.
    static constexpr int _PORTRAIT = 1;
    static constexpr int _PORTRAIT_UPSIDE_DOWN = 2;
    static constexpr int _LANDSCAPE_LEFT = 3;
    static constexpr int _LANDSCAPE_RIGHT = 4;
    static constexpr int _AUTO_ROTATION = 5;

    static inline IMirtViews* mi_this = nullptr;
    // The orientation the views are laid out for. AutoRotation at start, so the first report lays out.
    static inline int me_screenOrientation = _AUTO_ROTATION;

    ViewResources* mc_viewResources = nullptr;
    Fader* mc_fader = nullptr;
    IViewOrientation* mc_ViewBannerFon = nullptr;
    IViewOrientation* mc_ViewBanner = nullptr;
    ViewsFullScreens* mc_viewsFullScreens = nullptr;
    IViewOrientation* mc_ViewGameTop = nullptr;
    Engine::Camera* mc_camera = nullptr;
    float m_xLeft = 0;
    Engine::Vector2 m_screenFullSize{0, 0};
    Engine::AnimationCurve mac_buttonClick;
    Engine::AnimationCurve mac_lerpScroll;

    // Makes the root once, on the dispatcher, then calls onDone; when it exists, calls onDone at once.
    static void Create(DL_OnDone onDone);
    static IMirtViews* This() { return mi_this; }
    static int eScreenOrientation() { return me_screenOrientation; }
    static bool isScreenPortrait() {
        return me_screenOrientation == _PORTRAIT || me_screenOrientation == _PORTRAIT_UPSIDE_DOWN;
    }

    void Bind(Engine::Fields& f) override;
    void Init(DL_OnDone onDone);

    // IMirtViews
    Engine::Camera* camera() const override { return mc_camera; }
    float xLeft() const override { return m_xLeft; }
    Engine::Vector2 screenFullSize() const override { return m_screenFullSize; }
    const Engine::AnimationCurve& acButtonClick() const override { return mac_buttonClick; }
    const Engine::AnimationCurve& acLerpScroll() const override { return mac_lerpScroll; }
    Engine::Color GetButtonColorActive() override { return {0.149f, 0.49f, 0.91f, 1}; }
    Engine::Color GetButtonColorDisabled() override { return {0.627f, 0.682f, 0.878f, 1}; }
    void ChangeOrientation(int orientation) override;
    void SetLanguage() override;
    float GetWidthTextMesh(const Engine::TextMesh* textMesh) override;
    float GetWidthTextMeshWithSpace(const Engine::TextMesh* textMesh) override;

private:
    void ScreenEdge();
    void OnOrientation(int orientation);
    void SetPortrait();
    void SetLandscape();
};

}  // namespace Mirt::SDK::UI

namespace Engine {
template <>
struct FieldCodec<Mirt::SDK::UI::IViewOrientation*>
    : Mirt::SDK::UI::ViewRefCodec<Mirt::SDK::UI::IViewOrientation> {};
}  // namespace Engine
