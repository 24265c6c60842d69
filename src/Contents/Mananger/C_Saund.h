#pragma once
// The game's four kinds of sound, each on its own source: background music, UI clicks, the looping work
// sound of an instrument and the seated character's voice. Follows the SDK's music and sound switches.
// Clips that fail to load are reported once each, afresh for each Resources folder.
#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

class C_Saund : public Engine::Behaviour {
    COMPONENT_TYPE(C_Saund)
public:
    static inline C_Saund* mc_this = nullptr;
    // Both on until first read from the SDK.
    static inline bool m_isMusic = true;
    static inline bool m_isSound = true;

    Engine::AudioSource* ma_bg = nullptr;
    Engine::AudioSource* ma_ui = nullptr;
    Engine::AudioSource* ma_workInstrument = nullptr;
    Engine::AudioSource* ma_player = nullptr;
    Engine::AudioClip* mc_bgClip = nullptr;  // loaded on first use and kept
    std::vector<Engine::AudioClip*> mc_uiClip;
    std::vector<Engine::AudioClip*> mc_workInstrumentClip;
    std::vector<Engine::AudioClip*> mc_playerClip;

    void Bind(Engine::Fields& f) override;
    void OnDestroy() override;

    // At start and at every return to the menu: switches, music, clip tables.
    void f_Init();
    // Reads the SDK's switches; without the SDK the previous values stay.
    void UpdateChange();
    void StartMusic();
    void SetPauseOn();
    void SetPauseOff();
    // Loads every clip table again, in index order.
    void f_AddSaund();
    // A new click cuts the previous one.
    void f_Click(int _idClick);
    // Called every working frame: a playing work clip is left alone, so a different one waits for it.
    void f_WorkInstrument(int _idInstrument);
    void f_StopInstrument();
    void f_PlayerSaund(int _idEmotions);

private:
    static Engine::AudioClip* LoadClip(const std::string& path);
    Engine::AudioClip* ClipAt(const std::vector<Engine::AudioClip*>& table, const char* tableName, int id);
    // The source, or null with one warning per missing source.
    Engine::AudioSource* Source(Engine::AudioSource* source, const char* fieldName);
};
