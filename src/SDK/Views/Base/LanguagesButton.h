#pragma once
// One language of the language chooser: its flag and its own name, coloured when it is the active one.
#include <string>

#include "SDK/Views/Base/AButton.h"

namespace Mirt::SDK::UI {

class LanguagesButton : public AButton {
    COMPONENT_TYPE(LanguagesButton)
public:
    static constexpr Engine::Vector2 _SIZE{0.84f, 0.2f};

    Engine::SpriteRenderer* mh_sprFlag = nullptr;
    int m_languageID = -1;

    int languageID() const { return m_languageID; }

    void Bind(Engine::Fields& f) override;

    // The position arguments are not used: the layout places the buttons.
    void Init(float posX, float posY, int languageID, Engine::Sprite* iconFlag);
    void SetActive();
    void SetDisabled();
    // Takes the view's category: the caption is the text of category + "lan" + the language id.
    void SetLanguage(const std::string& category) override;
    void SetPortrait(float posX, float posY);
    void SetLandscape(float posX, float posY);

private:
    void Place(float posX, float posY);
};

}  // namespace Mirt::SDK::UI
