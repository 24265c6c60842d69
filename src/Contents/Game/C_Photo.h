#pragma once
// The photo that ends a salon visit: the character is posed on a random backdrop and the main camera's
// view is captured into a picture, which a fading flash reveals growing, tilting and settling in a frame
// while confetti bursts around it; then the game fades back to the menu. The picture lives only on screen.
//
// The capture goes into a texture the photo keeps: later photos at the same screen size refill that
// texture and sprite through RenderTexture::ReadPixelsInto, so taking photos does not grow the process. At
// the end the character carrier (Salon/Seat) goes back to the height it had before it was lowered, and a
// return to the menu in the middle of a photo stops it and puts the salon back. The frame shows at its
// parent's origin plus 0.05, so only the backdrop follows the face anchor; the polaroid's window mask crops
// the full-screen picture to the animal. Confetti and heart systems have a cycle shorter than the gaps
// between their bursts. Without a camera or graphics the photo runs with an empty picture, and without a
// fade it returns to the menu at once.
#include <string>
#include <vector>

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"

namespace Engine {
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

class C_Photo : public Engine::Behaviour {
    COMPONENT_TYPE(C_Photo)
public:
    static constexpr int kConfetti = 3;
    static constexpr int kFaces = 20;  // one face anchor per character id
    static constexpr float kLowerPlayer = 0.2f;
    // World units, at any screen size; a view taller than the landscape one's 2 units, as much taller.
    static constexpr float kPictureHeight = 2.5f;
    static constexpr float kFrameY = 0.05f;
    static constexpr float kGrowSpeed = 1.3f;
    static constexpr float kGrowTo = 1.2f;
    static constexpr float kSettleSpeed = 0.7f;
    static constexpr float kSettleTo = 0.75f;
    static constexpr float kTiltSpeed = 0.8f;
    static constexpr float kTiltMin = 34.0f;  // degrees, either way
    static constexpr float kTiltMax = 55.0f;
    static constexpr float kPauseAfterTilt = 3.0f;
    static constexpr int kBursts = 5;
    static constexpr float kBurstGap = 0.5f;
    static constexpr float kConfettiX = 0.5f;  // holders land within +-x, +-y of their parent
    static constexpr float kConfettiY = 0.7f;

    static inline C_Photo* mc_this = nullptr;

    std::vector<Engine::ParticleSystem*> mp_particle;  // confetti, one per holder
    std::vector<Engine::GameObject*> mg_particle;      // their holders, in the same order
    Engine::SpriteRenderer* ms_PhotoSpriteRenderer = nullptr;
    Engine::SpriteRenderer* ms_fonSpriteRenderer = nullptr;
    std::vector<Engine::Sprite*> ms_fonSprite;   // backdrop pictures to draw from
    Engine::GameObject* mg_ramka = nullptr;      // the frame
    Engine::Transform* mt_photoTrans = nullptr;  // its transform, cached by f_Init
    Engine::GameObject* mg_photo = nullptr;      // the picture inside the frame
    Engine::GameObject* mg_table = nullptr;
    Engine::GameObject* mg_fon = nullptr;      // the backdrop
    Engine::GameObject* mg_fonBG_0 = nullptr;  // shown behind the frame
    Engine::GameObject* mg_fonBG_1 = nullptr;  // the salon background
    Engine::GameObject* mg_player = nullptr;   // carries the characters
    Engine::GameObject* mg_photoLight = nullptr;
    Engine::SpriteRenderer* ms_photoLight = nullptr;
    std::vector<Engine::Transform*> mt_targetFace;  // by character id
    bool m_photto = false;                          // a sequence is running
    Engine::Sprite* ms_sprite = nullptr;            // the last captured picture
    Engine::AnimationCurve mac_curve;               // tilt over [0, 1], times the drawn angle

    void Bind(Engine::Fields& f) override;
    void OnDestroy() override;

    // At start and at every return to the menu: frame, picture, flash, backdrop and confetti hidden.
    void f_Init();
    // Frame and backdrop at the height of this character's face.
    void f_SetTarget(int _id);
    // The Photo button's action; ignored while a sequence runs.
    void f_Photo();
    // The main camera's view now, into ms_sprite and the frame's picture.
    void f_Screen();
    // Under the closing fade's black: the salon back as it was, then the menu.
    void OnFaderChange();
    void f_Particle();

    Engine::Routine IEMuvePhoto();
    Engine::Routine IERotatePhoto();
    Engine::Routine IEParticle();

private:
    Engine::Transform* Frame();
    // Player, table and salon background as before the photo.
    void RestoreSalon();
    // The picture is reused while the screen keeps its size; false (warned) when none could be taken.
    bool Capture(int width, int height);
    // Null (warned once per field) when a reference is missing.
    template <class T>
    T* Need(T* value, const char* field);
    static void SetActive(Engine::GameObject* o, bool active);
    void Click(int id);

    Engine::Sprite* m_shot = nullptr;  // the sprite this component made, whose texture later photos reuse
    float m_playerY = 0;               // mg_player's local y before it was lowered
    bool m_lowered = false;
};
