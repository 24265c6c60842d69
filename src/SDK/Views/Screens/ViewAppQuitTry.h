#pragma once
// The quit prompt: two title lines and two text buttons, quit and later. It dims and blocks the game while
// open and answers its caller exactly once, after it has gone.
#include "SDK/Callbacks.h"
#include "SDK/Views/Base/AView.h"
#include "SDK/Views/Base/ButtonTextLine.h"
#include "SDK/Views/ViewsFullScreens.h"

namespace Engine {
class SpriteRenderer;
class TextMesh;
}  // namespace Engine

namespace Mirt::SDK::UI {

class IViewAppQuitTry {
public:
    virtual ~IViewAppQuitTry() = default;
    // onButtonResponce hears _YES (quit) or _LAITER (later) once, after the prompt is gone.
    virtual void Show(DL_OnButtonResponce onButtonResponce) = 0;
};

class ViewAppQuitTry : public AView, public IViewFullScreen, public IViewAppQuitTry {
    COMPONENT_TYPE(ViewAppQuitTry)
public:
    static constexpr float _ALPHA_BACKGROUND = 0.55f;

    static inline IViewAppQuitTry* mi_this = nullptr;
    static IViewAppQuitTry* This() { return mi_this; }

    DL_OnButtonResponce mDL_onButtonResponce;
    Engine::SpriteRenderer* mh_spRenBg = nullptr;  // the panel
    Engine::TextMesh* mh_textTitle1 = nullptr;
    Engine::TextMesh* mh_textTitle2 = nullptr;
    ButtonTextLine* mh_butQuit = nullptr;    // kind _QUIT
    ButtonTextLine* mh_butLaiter = nullptr;  // kind _LAITER

    void Bind(Engine::Fields& f) override;

    using AView::Show;
    // IViewAppQuitTry
    void Show(DL_OnButtonResponce onButtonResponce) override;

    // AView / IViewFullScreen
    void Init() override;
    void OnClick(AButton* aButton) override;
    void SetLanguage() override;
    void SetPortrait() override;
    void SetLandscape() override;

    // Sets the second title's font size, shrunk when its widest word would not fit the panel.
    void SetSizeTitle2(int fontSize);

private:
    enum class Layout { _NONE, _PORTRAIT, _LANDSCAPE };
    // A caption that ends at its position: its tap area lies to its left. Answers the caption's width.
    static float SetCaption(ButtonTextLine* button, int fontSize, Engine::Vector2 localPosition,
                            float colliderHeight);
    void Close(EButtonResponse response);
    void ApplyLayout();
    // Places a title line at a world offset from the panel.
    void SetTitle(Engine::TextMesh* title, Engine::Vector2 fromPanel);
    float PanelWidth() const;

    Layout m_layout = Layout::_NONE;  // the last one applied, redone when the texts change
};

}  // namespace Mirt::SDK::UI
