#include "Contents/Mananger/C_Saund.h"

#include <filesystem>
#include <set>
#include <string>

#include "Contents/Mananger/SaundClips.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "SDK/MirtCenter.h"

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::Debug;
using Engine::Str;

namespace {
// Clips that failed to load from the current Resources folder. Every return to the menu loads the tables
// again, and a new try would only log the missing resource anew; a new Resources folder starts afresh.
std::set<std::string>& FailedClips() {
    static std::set<std::string> failed;
    static std::filesystem::path root;
    if (root != Engine::Resources::root()) {
        failed.clear();
        root = Engine::Resources::root();
    }
    return failed;
}
}  // namespace

void C_Saund::Bind(Engine::Fields& f) {
    f("ma_bg", ma_bg);
    f("ma_ui", ma_ui);
    f("ma_workInstrument", ma_workInstrument);
    f("ma_player", ma_player);
    f("mc_bgClip", mc_bgClip);
    f("mc_uiClip", mc_uiClip);
    f("mc_workInstrumentClip", mc_workInstrumentClip);
    f("mc_playerClip", mc_playerClip);
}

void C_Saund::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

void C_Saund::f_Init() {
    if (!mc_this) mc_this = this;
    UpdateChange();
    StartMusic();
    f_AddSaund();
}

void C_Saund::UpdateChange() {
    Mirt::IMirtCenter* center = Mirt::MirtCenter::This();
    if (!center) {
        Debug::LogWarning(Str("C_Saund: the Mirt SDK is not there; music stays ", m_isMusic ? "on" : "off",
                              " and sound ", m_isSound ? "on" : "off"));
        return;
    }
    m_isMusic = center->GetMusic();
    m_isSound = center->GetSound();
}

void C_Saund::StartMusic() {
    if (!m_isMusic) return;
    AudioSource* source = Source(ma_bg, "ma_bg");
    if (!source) return;
    if (!mc_bgClip) {
        mc_bgClip = LoadClip(SaundClips::kBg);
        if (!mc_bgClip) return;
        source->SetClip(mc_bgClip);
    }
    source->Play();
}

void C_Saund::SetPauseOn() {
    if (AudioSource* source = Source(ma_bg, "ma_bg")) source->Pause();
}

void C_Saund::SetPauseOff() {
    StartMusic();
}

AudioClip* C_Saund::LoadClip(const std::string& path) {
    if (FailedClips().count(path)) return nullptr;
    AudioClip* clip = Engine::Resources::Load<AudioClip>(path);
    if (!clip) {
        FailedClips().insert(path);
        // Once per clip and Resources folder.
        Debug::WarnOnce(Str("C_Saund|clip not loaded|", Engine::Resources::root().string(), "|", path),
                        Str("C_Saund: clip \"", path, "\" could not be loaded; its slot stays silent"));
    }
    return clip;
}

void C_Saund::f_AddSaund() {
    mc_uiClip.clear();
    for (const char* path : SaundClips::kUi)
        mc_uiClip.push_back(LoadClip(path));
    mc_workInstrumentClip.clear();
    for (const char* path : SaundClips::kWorkInstrument)
        mc_workInstrumentClip.push_back(LoadClip(path));
    mc_playerClip.clear();
    for (int k = 0; k < SaundClips::kPlayerCount; ++k)
        mc_playerClip.push_back(LoadClip(SaundClips::Player(k)));
}

AudioClip* C_Saund::ClipAt(const std::vector<AudioClip*>& table, const char* tableName, int id) {
    bool inRange = id >= 0 && id < static_cast<int>(table.size());
    if (inRange && table[id]) return table[id];
    WarnOnce(Str(tableName, " ", id),
             Str("C_Saund: ", tableName, "[", id, "] ", inRange ? "has no clip" : "does not exist", " (",
                 table.size(), " slots); nothing plays"));
    return nullptr;
}

AudioSource* C_Saund::Source(AudioSource* source, const char* fieldName) {
    if (!source) WarnOnce(fieldName, Str("C_Saund: ", fieldName, " is not set; its sounds are not played"));
    return source;
}

void C_Saund::f_Click(int _idClick) {
    if (!m_isSound) return;
    AudioSource* source = Source(ma_ui, "ma_ui");
    AudioClip* clip = ClipAt(mc_uiClip, "mc_uiClip", _idClick);
    if (!source || !clip) return;
    source->SetClip(clip);
    source->Play();
}

void C_Saund::f_WorkInstrument(int _idInstrument) {
    if (!m_isSound) return;
    AudioSource* source = Source(ma_workInstrument, "ma_workInstrument");
    if (!source || source->isPlaying()) return;
    AudioClip* clip = ClipAt(mc_workInstrumentClip, "mc_workInstrumentClip", _idInstrument);
    if (!clip) return;
    source->SetClip(clip);
    source->Play();
}

void C_Saund::f_StopInstrument() {
    if (AudioSource* source = Source(ma_workInstrument, "ma_workInstrument")) source->Stop();
}

void C_Saund::f_PlayerSaund(int _idEmotions) {
    if (!m_isSound) return;
    AudioSource* source = Source(ma_player, "ma_player");
    AudioClip* clip = ClipAt(mc_playerClip, "mc_playerClip", _idEmotions);
    if (!source || !clip) return;
    source->SetClip(clip);
    source->Play();
}
