#pragma once
// The settings screen, behind the parental gate: a top bar with three tab links and the play button that
// closes it, over three pages the tabs switch between. The language chooser and the legal texts open on
// top of it and pause it (hide it) while they are up.
#include <vector>

#include "SDK/Callbacks.h"
#include "SDK/Views/Base/AView.h"
#include "SDK/Views/Base/ButtonTextLine.h"
#include "SDK/Views/Screens/Settings/ASubViewSetting.h"
#include "SDK/Views/ViewsFullScreens.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Mirt::SDK::UI {

class IViewSettings {
public:
    virtual ~IViewSettings() = default;
    // onBeforeShowing hears true first and false last; onFinish comes once, when the screen is gone or the
    // gate was not passed.
    virtual void Show(DL_OnBeforeShowing onBeforeShowing, DL_OnDone onFinish) = 0;
    // Hidden while true: a screen of a page is on top.
    virtual void SetPause(bool isPause) = 0;
};

class ViewSettings : public AView, public IViewFullScreen, public IViewSettings {
    COMPONENT_TYPE(ViewSettings)
public:
    static inline IViewSettings* mi_this = nullptr;
    static IViewSettings* This() { return mi_this; }

    Engine::Transform* mh_transLeft = nullptr;
    Engine::Transform* mh_transRight = nullptr;
    Engine::SpriteRenderer* mc_spRenFon = nullptr;
    Engine::SpriteRenderer* mc_spRenTopFon = nullptr;
    Engine::Transform* mh_transLineCenter = nullptr;
    Engine::SpriteRenderer* mc_spRenLineCenter = nullptr;
    AButton* mc_butPlay = nullptr;  // kind _QUIT
    ASubViewSetting* mc_subViewSettingMain = nullptr;
    ASubViewSetting* mc_subViewSettingLegal = nullptr;
    ASubViewSetting* mc_subViewSettingSuport = nullptr;
    std::vector<ButtonTextLine*> ml_buttonSubViewType;  // main, legal, support
    IASubViewSetting* mi_subViewSettingActive = nullptr;
    DL_OnBeforeShowing mDl_onBeforeShowing;
    DL_OnDone mDL_onFinish;

    void Bind(Engine::Fields& f) override;

    using AView::Show;
    // IViewSettings
    void Show(DL_OnBeforeShowing onBeforeShowing, DL_OnDone onFinish) override;
    void SetPause(bool isPause) override;

    // AView / IViewFullScreen
    void Init() override;
    void Hide() override;
    void OnClick(AButton* aButton) override;
    void SetLanguage() override;
    void SetPortrait() override;
    void SetLandscape() override;

    // Tab i at start + gap x i + the widths of the tabs before it.
    void AutoCorectorForButtons();

private:
    std::vector<ASubViewSetting*> Pages() const;
    void SetSubViewActive(IASubViewSetting* page);
    void Layout(bool portrait);
    void BeforeShowing(bool isShowing);
    void Finish();

    bool m_isPortrait = true;  // the last layout, which the tab spacing follows
};

}  // namespace Mirt::SDK::UI
