#pragma once
// The music or sound switch of the settings: a track with a knob that slides across and a track colour
// that blends, then the setting is written. It reports to the facade itself, not to its view.
#include "SDK/Views/Base/AButton.h"

namespace Mirt::SDK::UI {

class ButtonSettingSwitch : public AButton {
    COMPONENT_TYPE(ButtonSettingSwitch)
public:
    static constexpr float _SPEED = 8.9f;  // slide progress per second
    static constexpr float _KNOB_X = 0.04f;
    static constexpr Engine::Color _COLOR_ON{0.259f, 0.796f, 0.435f, 1};
    static constexpr Engine::Color _COLOR_OFF{0.773f, 0.8f, 0.831f, 1};

    Engine::SpriteRenderer* mh_spRenIcon = nullptr;
    Engine::SpriteRenderer* mh_spRenSwitchPoint = nullptr;
    Engine::Transform* mh_transSwitchPoint = nullptr;
    float m_posXFinish = 0;  // how far the knob travels on the next toggle
    bool m_status = false;   // on

    void Bind(Engine::Fields& f) override;

    void SetStatus(bool status);
    // The caption, followed by ":".
    void SetLanguage(const std::string& text) override;
    void SetPortrait();
    void SetLandscape();

    Engine::Routine IEClick() override;
    // Writes the new status through the facade and frees the switch.
    void OnClick() override;

private:
    static Engine::Color ColorOf(bool status) { return status ? _COLOR_ON : _COLOR_OFF; }
    void SetKnobX(float x);
    void SetTrackColor(Engine::Color color);
    void Layout();
};

}  // namespace Mirt::SDK::UI
