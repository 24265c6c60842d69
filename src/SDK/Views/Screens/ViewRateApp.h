#pragma once
// The rate-app prompt: a panel with a "Rate now!" title in the active language and a row of five stars.
// A tap on a star lights the stars up to it and closes the prompt with a good (_YES, four stars or more,
// which also opens the store page) or a poor (_NO) answer; the close button answers _ESC. Every answer is
// reported to the server, whose reply sets when to ask again.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Scene/Routine.h"
#include "SDK/Callbacks.h"
#include "SDK/Views/Base/AView.h"
#include "SDK/Views/Base/Button.h"
#include "SDK/Views/ViewsFullScreens.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace Engine

namespace Mirt::SDK::UI {

class IViewRateApp {
public:
    virtual ~IViewRateApp() = default;
    // onButtonResponce hears the answer once, after the prompt is gone.
    virtual void Show(DL_OnButtonResponce onButtonResponce) = 0;
};

class ViewRateApp : public AView, public IViewFullScreen, public IViewRateApp {
    COMPONENT_TYPE(ViewRateApp)
public:
    static constexpr const char* _STARS_FOLDER = "Mirt/Services/Frames/Rate/Stars/";
    static constexpr int _ENGLISH = 10;
    // Fewest stars that count as a good rating and lead to the store page.
    static constexpr int _STARS_GOOD = 4;
    // Seconds the lit stars stay before the prompt closes, so the child sees what was chosen.
    static constexpr float _PAUSE_STARS = 0.4f;

    static inline IViewRateApp* mi_this = nullptr;
    static IViewRateApp* This() { return mi_this; }

    // The title in a language and its size; the font size is the size x 500, truncated.
    static std::pair<std::string, float> GetTitleSize(int language, bool isPortrait);
    static int FontSizeOf(float size) { return static_cast<int>(size * 500.0f); }

    Engine::SpriteRenderer* mh_spRenBG = nullptr;  // the panel; its collider keeps taps off the game
    Engine::SpriteRenderer* mh_spRenTitle = nullptr;
    Engine::TextMesh* mh_textTitle = nullptr;
    Engine::Transform* mh_transObjStars = nullptr;
    std::vector<Engine::SpriteRenderer*> mhl_spRenStars;  // left to right; each star object has a Button
    DL_OnButtonResponce mDL_onButtonResponce_RateApp;
    bool m_isPortrait = true;
    int m_systemLanguage = _ENGLISH;
    Button* mh_butCancel = nullptr;  // kind _CANCEL, at the panel's top right corner

    void Bind(Engine::Fields& f) override;

    using AView::Show;
    // IViewRateApp: records the callback and the facade's language, builds the title for it and shows the
    // prompt with every star unlit.
    void Show(DL_OnButtonResponce onButtonResponce) override;

    // AView / IViewFullScreen
    void Init() override;
    void OnClick(AButton* aButton) override;
    void SetLanguage() override {}
    void SetPortrait() override;
    void SetLandscape() override;

    // Hides the prompt, answers the caller once and reports the answer to the server.
    void Close(EButtonResponse response);

private:
    void Layout(bool isPortrait);
    void SetTitle();
    // Lights the first `count` stars and unlights the rest.
    void SetStars(int count);
    void OnStar(int number);
    Engine::Routine IECloseAfterStars(EButtonResponse response, bool toStore);
    Engine::Sprite* StarSprite(size_t index, bool isOn);

    // One sprite set per orientation and state, made once: sprites made at run time are never freed.
    std::array<std::vector<std::optional<Engine::Sprite*>>, 4> m_starSprites;
    bool m_isClosing = false;  // a star was chosen: further taps wait for the close
};

}  // namespace Mirt::SDK::UI
