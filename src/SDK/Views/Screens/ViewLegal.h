#pragma once
// The privacy policy or the terms of use as one long scrolling text, with a link under it to the same
// document on the maker's site. The texts ship with the app and read the same in every language; only the
// link's caption is translated. The text's font size counts like a text mesh's: a size of 1 draws lines
// 0.1 world units high.
#include <string>

#include "SDK/Callbacks.h"
#include "SDK/Views/Base/AView.h"
#include "SDK/Views/Base/EButton.h"
#include "SDK/Views/Scroll.h"
#include "SDK/Views/ViewsFullScreens.h"

namespace Engine {
class BoxCollider2D;
class SpriteRenderer;
class TextBlock;
class TextMesh;
class Transform;
}  // namespace Engine

namespace Mirt::SDK::UI {

class IViewLegal {
public:
    virtual ~IViewLegal() = default;
    // eButton is _PRIVACY_POLICY or _TERMS_OF_USE. onPause runs at full black before the text shows,
    // onFinish at full black after it has gone.
    virtual void Show(EButton eButton, DL_OnDone onPause, DL_OnDone onFinish) = 0;
};

class ViewLegal : public AView, public IViewFullScreen, public IViewLegal {
    COMPONENT_TYPE(ViewLegal)
public:
    static constexpr const char* _FOLDER = "Mirt/Views/Legal/";
    // A body font size of 1 draws lines a tenth of a world unit high, as the text meshes' sizes do.
    static constexpr float _LINE_PER_FONT_SIZE = 0.1f;
    static constexpr float _LINK_GAP = 0.21f;    // from the body's end to the link line
    static constexpr float _END_MARGIN = 0.18f;  // how far past the link the content can be dragged

    static inline IViewLegal* mi_this = nullptr;
    static IViewLegal* This() { return mi_this; }

    Scroll* mc_scroll = nullptr;
    AButton* mc_butQuit = nullptr;  // kind _QUIT
    Engine::BoxCollider2D* mh_boxColliderScroll = nullptr;
    Engine::SpriteRenderer* mc_spRenFon = nullptr;
    Engine::Transform* mh_transBody = nullptr;
    Engine::TextBlock* mh_textBody = nullptr;
    Engine::Transform* mh_transBodyLink = nullptr;  // carries the _LEGAL_TO_LINK button
    Engine::TextMesh* mh_textBodyLink = nullptr;
    Engine::SpriteRenderer* mh_spRenLine = nullptr;
    EButton me_buttonType = EButton::_NONE;
    DL_OnDone mDL_onFinish;

    void Bind(Engine::Fields& f) override;

    using AView::Show;
    // IViewLegal
    void Show(EButton eButton, DL_OnDone onPause, DL_OnDone onFinish) override;

    // AView / IViewFullScreen
    void Init() override;
    // Taps reach the buttons through the scroll.
    void OnUpdate() override;
    void OnClick(AButton* aButton) override;
    // Nothing: the link's caption is set at every opening.
    void SetLanguage() override {}
    void SetPortrait() override;
    void SetLandscape() override;

    // Loads the document of that kind and places the link under it.
    void SetType(EButton eButton);
    // The document's resource path: the folder followed by the kind's name.
    static std::string DocumentPath(EButton eButton);

private:
    void PlaceLink();
    void SetScrollStart();
    void Layout(bool portrait);
};

}  // namespace Mirt::SDK::UI
