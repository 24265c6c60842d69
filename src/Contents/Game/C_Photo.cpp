#include "Contents/Game/C_Photo.h"

#include <algorithm>
#include <string_view>

#include "Contents/C_Fader.h"
#include "Contents/Game/C_MuveBG.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Mananger/SaundClips.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

using Engine::Str;
using Engine::Vector3;

namespace {
// Positions in SaundClips::kUi. The asserts below tie each to its clip path, so reordering that
// table breaks the build instead of playing the wrong sound.
constexpr int kFlashClick = 12;
constexpr int kFullSizeClick = 13;
static_assert(std::string_view(SaundClips::kUi[kFlashClick]) == "Saund/UI/Photo");
static_assert(std::string_view(SaundClips::kUi[kFullSizeClick]) == "Saund/UI/ResaultCamera");
}  // namespace

void C_Photo::Bind(Engine::Fields& f) {
    f("mp_particle", mp_particle);
    f("mg_particle", mg_particle);
    f("ms_PhotoSpriteRenderer", ms_PhotoSpriteRenderer);
    f("ms_fonSpriteRenderer", ms_fonSpriteRenderer);
    f("ms_fonSprite", ms_fonSprite);
    f("mg_ramka", mg_ramka);
    f("mt_photoTrans", mt_photoTrans);
    f("mg_photo", mg_photo);
    f("mg_table", mg_table);
    f("mg_fon", mg_fon);
    f("mg_fonBG_0", mg_fonBG_0);
    f("mg_fonBG_1", mg_fonBG_1);
    f("mg_player", mg_player);
    f("mg_photoLight", mg_photoLight);
    f("ms_photoLight", ms_photoLight);
    f("mt_targetFace", mt_targetFace);
    f("m_photto", m_photto);
    f("ms_sprite", ms_sprite);
    f("mac_curve", mac_curve);
}

// Only the registered instance clears the pointer, so destroying a duplicate leaves the first one
// reachable.
void C_Photo::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

// Hands the pointer back unchanged, so it can sit inside a condition or an argument. The field
// name is the warning key, which keeps a field used in several places to one report.
template <class T>
T* C_Photo::Need(T* value, const char* field) {
    if (!value) WarnOnce(field, Str("C_Photo: ", field, " is not set; the photo goes on without it"));
    return value;
}

void C_Photo::SetActive(Engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

// Until f_Init has cached the transform, this falls back to the one of mg_ramka; callers must
// still expect null.
Engine::Transform* C_Photo::Frame() {
    if (mt_photoTrans) return mt_photoTrans;
    return Need(mg_ramka, "mg_ramka") ? mg_ramka->transform() : nullptr;
}

void C_Photo::Click(int id) {
    if (C_Saund::mc_this)
        C_Saund::mc_this->f_Click(id);
    else
        WarnOnce("saund", "C_Photo: no C_Saund in the scene; the photo is silent");
}

void C_Photo::f_Init() {
    if (!mc_this) mc_this = this;
    // A return to the menu in the middle of a photo (Home pressed just before it) must not leave the
    // character lowered and hidden, nor let the sequence fade to the menu a second time.
    if (m_photto) {
        StopAllRoutines();
        RestoreSalon();
    }
    for (auto [o, field] : {std::pair{mg_fon, "mg_fon"},
                            {mg_ramka, "mg_ramka"},
                            {mg_photo, "mg_photo"},
                            {mg_photoLight, "mg_photoLight"}})
        SetActive(Need(o, field), false);
    // Zero scale keeps the frame out of sight when f_Photo activates it, until IEMuvePhoto starts
    // growing it after the flash.
    if (mg_ramka) {
        mt_photoTrans = mg_ramka->transform();
        mt_photoTrans->SetLocalScale({0, 0, 1});
    }
    for (Engine::GameObject* holder : mg_particle)
        SetActive(holder, false);
    // The only place the flag is cleared, so f_Photo stays ignored after the sequence ends until
    // this has run.
    m_photto = false;
}

void C_Photo::f_SetTarget(int _id) {
    // The range is tested before the element is read, so -1 or an id equal to the size never
    // indexes the vector.
    const bool known = _id >= 0 && _id < static_cast<int>(mt_targetFace.size()) && mt_targetFace[_id];
    if (!known) {
        WarnOnce(Str("face/", _id), Str("C_Photo: no face anchor for character id ", _id,
                                        " (mt_targetFace has ", mt_targetFace.size(), " of ", kFaces,
                                        "); the frame and the backdrop stay where they are"));
        return;
    }
    // Only the height comes from the anchor; x is centred on 0 and each object keeps its own
    // depth.
    const float y = mt_targetFace[_id]->position().y;
    for (Engine::Transform* t : {Frame(), Need(mg_fon, "mg_fon") ? mg_fon->transform() : nullptr}) {
        if (!t) continue;
        const Vector3 p = t->position();
        t->SetPosition({0, y, p.z});
    }
}

void C_Photo::f_Photo() {
    if (m_photto) return;
    if (ms_fonSprite.empty()) {
        WarnOnce("ms_fonSprite",
                 "C_Photo: ms_fonSprite holds no backdrop pictures; the backdrop keeps its own");
    } else {
        // Relies on the integer Range leaving out its upper bound: four pictures give indices 0 to
        // 3.
        Engine::Sprite* backdrop =
            ms_fonSprite[Engine::Random::Range(0, static_cast<int>(ms_fonSprite.size()))];
        if (!backdrop)
            WarnOnce("ms_fonSprite/empty",
                     "C_Photo: ms_fonSprite has an empty entry; the backdrop keeps its own");
        else if (Need(ms_fonSpriteRenderer, "ms_fonSpriteRenderer"))
            ms_fonSpriteRenderer->sprite = backdrop;
    }
    // The backdrop is on only for the capture and goes off again below, once it is part of the
    // picture.
    SetActive(Need(mg_fon, "mg_fon"), true);

    if (C_UIController::mc_this)
        C_UIController::mc_this->f_DiactivButtonGame();
    else
        WarnOnce("ui", "C_Photo: no C_UIController; Home and Photo stay where they are");
    if (C_MuveBG::mc_this)
        C_MuveBG::mc_this->f_DiactivButtons();
    else
        WarnOnce("pan", "C_Photo: no C_MuveBG; the table is not locked");

    SetActive(Need(mg_table, "mg_table"), false);
    SetActive(Need(mg_fonBG_1, "mg_fonBG_1"), false);
    if (Need(mg_player, "mg_player")) {
        Engine::Transform* t = mg_player->transform();
        const Vector3 p = t->localPosition();
        // The exact height is stored before the move, so RestoreSalon writes it back instead of
        // adding kLowerPlayer: a local y of 0 becomes -0.2 and returns to 0.
        m_playerY = p.y;
        m_lowered = true;
        t->SetLocalPosition({p.x, p.y - kLowerPlayer, p.z});
    }

    // Same frame as the pose above, so the picture shows it and nothing of the salon.
    f_Screen();

    // From here the picture stands in for the live scene, so these switches must follow the
    // capture.
    SetActive(mg_player, false);
    SetActive(Need(mg_fonBG_0, "mg_fonBG_0"), true);
    SetActive(mg_fon, false);
    SetActive(mg_ramka, true);
    SetActive(Need(mg_photo, "mg_photo"), true);

    StartRoutine(IEMuvePhoto());
    m_photto = true;
}

// After a failed capture ms_sprite is null and the renderer loses its picture, but m_shot survives
// so that its texture can serve the next attempt.
void C_Photo::f_Screen() {
    const bool taken = Capture(Engine::Screen::width(), Engine::Screen::height());
    // An older picture must not stand in for this one.
    ms_sprite = taken ? m_shot : nullptr;
    if (Need(ms_PhotoSpriteRenderer, "ms_PhotoSpriteRenderer")) ms_PhotoSpriteRenderer->sprite = ms_sprite;
}

bool C_Photo::Capture(int width, int height) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) {
        WarnOnce("camera", "C_Photo: no main camera; the photo has no picture");
        return false;
    }
    if (!Engine::Graphics::ready()) {
        WarnOnce("graphics", "C_Photo: graphics not started; the photo has no picture");
        return false;
    }
    Engine::RenderTexture target(width, height);
    camera->targetTexture = &target;
    camera->Render();
    // Captured textures are kept for the whole run, so a photo reuses the last one while the size
    // holds; otherwise every photo would leave a screen-sized texture behind.
    Engine::Texture2D* reusable = m_shot ? m_shot->texture() : nullptr;
    bool taken = false;
    if (reusable && reusable->width() == target.width() && reusable->height() == target.height()) {
        taken = target.ReadPixelsInto(*reusable);
    } else if (Engine::Texture2D* texture = target.ReadPixels()) {
        const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        // A taller view (a portrait screen) is drawn as much taller, so the animal keeps its size in the
        // frame.
        const float view = camera->orthographicSize > 0 ? camera->orthographicSize : 1.0f;
        if (Engine::Sprite* sprite =
                Engine::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, h / (kPictureHeight * view))) {
            m_shot = sprite;
            taken = true;
        }
    }
    camera->targetTexture = nullptr;
    if (!taken) WarnOnce("capture", "C_Photo: the screen could not be captured; the photo has no picture");
    return taken;
}

// Can run twice for one photo, from OnFaderChange and again from f_Init: m_lowered lets the height
// be written back once, and the rest only repeats SetActive. Only y is restored; x and z stay as
// they are now.
void C_Photo::RestoreSalon() {
    if (mg_player) {
        if (m_lowered) {
            // Back to where it stood, which is 0 in a salon whose character carrier sits at its origin.
            Engine::Transform* t = mg_player->transform();
            const Vector3 p = t->localPosition();
            t->SetLocalPosition({p.x, m_playerY, p.z});
            m_lowered = false;
        }
        mg_player->SetActive(true);
    }
    SetActive(mg_table, true);
    SetActive(mg_fonBG_1, true);
}

void C_Photo::OnFaderChange() {
    RestoreSalon();
    if (C_GameMananger::mc_this) {
        C_GameMananger::mc_this->f_ReturnMenu();
    } else {
        WarnOnce("manager", "C_Photo: no C_GameMananger; the photo ends without a return to the menu");
        // Without a manager, f_Init is called directly to hide the frame and release m_photto.
        f_Init();
    }
}

void C_Photo::f_Particle() {
    const auto holders =
        std::count_if(mg_particle.begin(), mg_particle.end(), [](auto* o) { return o != nullptr; });
    const auto systems =
        std::count_if(mp_particle.begin(), mp_particle.end(), [](auto* p) { return p != nullptr; });
    if (holders < kConfetti || systems < kConfetti)
        WarnOnce("confetti", Str("C_Photo: ", holders, " confetti holders and ", systems,
                                 " systems instead of ", kConfetti, "; the ones there burst alone"));
    // All holders are moved before any is switched on or played, so a burst starts from its new
    // random spot.
    for (Engine::GameObject* holder : mg_particle) {
        if (!holder) continue;
        const float x = Engine::Random::Range(-kConfettiX, kConfettiX);
        const float y = Engine::Random::Range(-kConfettiY, kConfettiY);
        holder->transform()->SetLocalPosition({x, y, 0});
    }
    for (Engine::GameObject* holder : mg_particle)
        SetActive(holder, true);
    for (Engine::ParticleSystem* system : mp_particle)
        if (system) system->Play();
}

Engine::Routine C_Photo::IEMuvePhoto() {
    // A reference, not a copy: each pass after a co_await reads the current frame's delta, where a
    // copy would freeze the first one.
    const float& dt = Engine::Time::deltaTime;
    Engine::SpriteRenderer* flash = Need(ms_photoLight, "ms_photoLight");
    if (flash) flash->color = {1, 1, 1, 1};
    SetActive(Need(mg_photoLight, "mg_photoLight"), true);
    Click(kFlashClick);
    Engine::Transform* frame = Frame();
    auto scale = [frame](float s) {
        if (frame) frame->SetLocalScale({s, s, 1});
    };
    // Replaces the height f_SetTarget gave the frame with a fixed local one, keeping its depth.
    if (frame) frame->SetLocalPosition({0, kFrameY, frame->localPosition().z});

    // Alpha drops by 1 per second, so the flash lasts about a second.
    float a = 1;
    while (a > 0) {
        a -= dt;
        if (flash) flash->color = {1, 1, 1, a};
        co_await Engine::NextFrame{};
    }
    SetActive(mg_photoLight, false);

    // Reaches 1.2 in about 0.92 s. The step comes before the test, so it can overshoot: with 0.1 s
    // frames the scale goes 1.17, then 1.30.
    float s = 0;
    while (s < kGrowTo) {
        s += kGrowSpeed * dt;
        scale(s);
        co_await Engine::NextFrame{};
    }
    Click(kFullSizeClick);
    // The tilt runs alongside the settling below; they don't clash, as one writes the angle and
    // the other the scale.
    StartRoutine(IERotatePhoto());
    if (frame) s = frame->localScale().x;

    // Shrinking from 1.2 to 0.75 at 0.7 per second takes about 0.64 s, and the confetti waits for
    // it.
    while (s > kSettleTo) {
        s -= kSettleSpeed * dt;
        scale(s);
        co_await Engine::NextFrame{};
    }
    StartRoutine(IEParticle());
}

Engine::Routine C_Photo::IERotatePhoto() {
    const int coin = Engine::Random::Range(0, 2);
    const float angle = Engine::Random::Range(kTiltMin, kTiltMax);
    // The coin picks the side: a drawn angle of 40 becomes 40 on 1 and -40 on 0.
    const float tilt = coin == 1 ? angle : -angle;
    if (mac_curve.length() == 0)
        WarnOnce("mac_curve", "C_Photo: mac_curve has no keys; the frame does not tilt");
    Engine::Transform* frame = Frame();
    float t = 0;
    // Takes 1 / 0.8 = 1.25 s. The angle left at the end is the curve's last value times the tilt.
    while (t < 1) {
        t += kTiltSpeed * Engine::Time::deltaTime;
        if (frame) frame->SetLocalAngle(mac_curve.Evaluate(t) * tilt);
        co_await Engine::NextFrame{};
    }
    // Leaves room for the confetti, whose last burst comes about 2.6 s after the tilt began,
    // against 4.25 s for the end of this pause.
    co_await Engine::WaitSeconds{kPauseAfterTilt};
    if (C_Fader::mc_this) {
        C_Fader::mc_this->Show([this] { OnFaderChange(); }, {});
    } else {
        // Without the fade the salon would wait behind the photo for ever.
        WarnOnce("fader", "C_Photo: no C_Fader; the photo returns to the menu without a fade");
        OnFaderChange();
    }
}

Engine::Routine C_Photo::IEParticle() {
    for (int i = 0; i < kBursts; ++i) {
        // Waiting before every burst but the first puts them at 0, 0.5, 1, 1.5 and 2 s, with no
        // idle wait after the last.
        if (i > 0) co_await Engine::WaitSeconds{kBurstGap};
        f_Particle();
    }
}
