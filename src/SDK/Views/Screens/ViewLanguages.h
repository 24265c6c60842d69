#pragma once
// The language chooser: one button per available language with its flag and its own name, the active one
// coloured. A tap switches the language at once and re-texts the chooser; closing re-texts every SDK view
// when the language changed. The rows keep their given positions, but when they would run past the
// screen's bottom or sides (15 languages do) the list's scale shrinks until the last row fits, so every
// language stays reachable.
#include <vector>

#include "SDK/Callbacks.h"
#include "SDK/Views/Base/AView.h"
#include "SDK/Views/Base/LanguagesButton.h"
#include "SDK/Views/ViewsFullScreens.h"

namespace Engine {
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace Engine

namespace Mirt::SDK::UI {

class IViewLanguages {
public:
    virtual ~IViewLanguages() = default;
    // onPause runs at full black before the chooser shows, onFinish at full black after it has gone.
    virtual void Show(DL_OnDone onPause, DL_OnDone onFinish) = 0;
};

class ViewLanguages : public AView, public IViewFullScreen, public IViewLanguages {
    COMPONENT_TYPE(ViewLanguages)
public:
    static constexpr float _MARGIN = 0.03f;  // kept free at the screen's edges when the list is shrunk

    static inline IViewLanguages* mi_this = nullptr;
    static IViewLanguages* This() { return mi_this; }

    AButton* mc_butQuit = nullptr;  // kind _QUIT
    Engine::SpriteRenderer* mc_spRenFon = nullptr;
    Engine::Transform* mh_transListButtonsLanguages = nullptr;
    LanguagesButton* mc_buttonLanguage_OR = nullptr;  // the template of the language buttons
    std::vector<LanguagesButton*> ml_buttonLanguageItems;
    LanguagesButton* mc_buttonLanguageActive = nullptr;
    int m_languageIDDefault = -1;  // the language when the chooser was opened
    Engine::TextMesh* mh_textTitle = nullptr;
    DL_OnDone mDL_onFinish;

    void Bind(Engine::Fields& f) override;

    using AView::Show;
    // IViewLanguages
    void Show(DL_OnDone onPause, DL_OnDone onFinish) override;

    // AView / IViewFullScreen
    void Init() override;
    void OnClick(AButton* aButton) override;
    // Nothing: the chooser re-texts itself when the language changes.
    void SetLanguage() override {}
    void SetPortrait() override;
    void SetLandscape() override;

private:
    void ReText();
    void Close();
    void Choose(LanguagesButton* button);
    void Layout(bool portrait);
    // The list's scale: the given one, or smaller when the rows would run past the screen's edges.
    float FitScale(float scale, const std::vector<Engine::Vector2>& positions) const;
};

}  // namespace Mirt::SDK::UI
