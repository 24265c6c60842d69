#pragma once
// Base of the instruments that find the hair with a trail: the recent pointer points become the points of an
// edge trigger, and the physics step reports the strands and bubbles the trail crosses. The trail object sits
// where its local coordinates are world coordinates, so world points go in unchanged.
//
// The six trail instruments (comb, towel, scissors, extension tool, curlers, colour sprays) derive from it.
// Its Update hands the pointer's phase to Pressed (the trail press by default), Held and Released (LetGo by
// default), which each instrument overrides as it needs. The trail is a disabled, empty trigger
// EdgeCollider2D on the instrument's own object, which carries a kinematic Rigidbody2D and sits at the world
// origin, unrotated and unscaled. Point limits, y bands and work-sound ids are constants on each class
// (kPointLimit, kMinY, kWorkSound).
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
class EdgeCollider2D;
}

class TrailInstrument : public Engine::Behaviour {
public:
    Engine::EdgeCollider2D* e_dge = nullptr;
    std::vector<Engine::Vector2> l_pointsList;  // oldest first
    Engine::Vector3 m_pos;                      // the last pointer position the instrument used

    void Bind(Engine::Fields& f) override;
    // The pointer's phase this frame, handed to Pressed, Held or Released.
    void Update() final;
    // A put-back tap or a table pan switches the instrument off before it sees its release: let go then.
    void OnDisable() override;

protected:
    virtual void Pressed() { TrailPress(); }
    virtual void Held() = 0;
    virtual void Released() { LetGo(); }
    // What a release undoes apart from the character's reaction: sound, emission, held strands, the trail.
    virtual void LetGo() = 0;
    void TrailPress() {
        l_pointsList.clear();
        m_held = true;
    }
    // Adds this held frame's point and hands the trail to the collider once it has two points, then drops the
    // oldest beyond `pointLimit` (so the collider holds limit + 1 points until the next frame). False when
    // the point is already in the trail: the finger has not moved, and the frame adds nothing.
    bool TrailStep(Engine::Vector2 point, int pointLimit);
    // Empties the trail and switches the collider off; `clearCollider` also empties the collider's points.
    void TrailRelease(bool clearCollider);
    // Pops a bubble the trail touches; false for anything else.
    static bool PopBuble(Engine::Collider2D* other);

private:
    bool m_held = false;  // between a press and its release
};
