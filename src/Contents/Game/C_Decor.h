#pragma once
// One decor item on a shelf of the table's decor pages (trappings on -4, glasses on -5, hats on -6). The
// child drags it onto the seated character: dropped high enough it flies under the character's anchor,
// otherwise it flies back to its shelf. While any item flies the shared decor lock is closed.
//
// The shelf is the item's parent at the first f_Init. Every visit start stops its flight, switches its
// collider on, zeroes its rotation and puts it on the shelf. Drag and release act only on a press that was
// taken, and an item let go after its page or the lock changed flies back to its shelf. A flight that
// cannot run (no C_Variable, object switched off) lands at once, so the lock never stays shut.
#include <string>
#include <string_view>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"

namespace Engine {
class BoxCollider2D;
}

class C_Decor : public Engine::Behaviour {
    COMPONENT_TYPE(C_Decor)
public:
    static constexpr int kTrappings = 0;
    static constexpr int kGlasses = 1;
    static constexpr int kHats = 2;
    static constexpr int kKinds = 3;
    // The table page each kind lives on.
    static constexpr int kPages[kKinds] = {-4, -5, -6};
    // A release with the item above this world y fits it; at or below, it goes back.
    static constexpr float kFitY = -0.25f;
    // The held item hangs this far above the finger, so the child sees it.
    static constexpr float kLift = 0.1f;
    // UI clicks "Saund/UI/Decor_0".."Decor_4", one drawn at random per press and per fitting.
    static constexpr int kFirstClick = 7;
    static constexpr int kClickEnd = 12;
    // Flight speeds in progress per second: to the character and back to the shelf.
    static constexpr float kFitSpeed = 1.5f;
    static constexpr float kReturnSpeed = 2.0f;

    Engine::Transform* mt_trans = nullptr;
    Engine::Transform* mt_startParent = nullptr;  // the shelf, taken at the first set-up
    Engine::Transform* mt_doneParent = nullptr;   // the anchor on the seated character
    Engine::Transform* mt_glare = nullptr;        // optional sparkle
    Engine::GameObject* mg_shadow = nullptr;      // optional shadow
    float m_scale = 1;                            // the item's scale on the shelf
    Engine::BoxCollider2D* mc_collider = nullptr;
    Engine::Vector3 m_startPos;  // local position on the shelf, taken at the first set-up
    Engine::Vector3 m_donePos;   // local position under the anchor when fitted
    int m_idDecor = 0;           // kTrappings, kGlasses or kHats

    void Bind(Engine::Fields& f) override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

    // At every visit start: back on the shelf, at rest, anchored to `_doneParent` (null: it cannot be
    // fitted).
    void f_StartGame(int _idDecor, Engine::Transform* _doneParent, Engine::Vector3 _donePos);
    void f_OnOffShadow(bool _activ);
    void f_Wait(bool _wait);
    // True only while the table shows this item's page.
    bool f_ChekTable() const;
    // Flies to the anchor (true) or back to the shelf (false), with the decor lock closed.
    void f_Muve(bool _used);

    Engine::Routine IEMuve(bool _used);

    // Set up on a shelf by f_StartGame; until then the item ignores the pointer.
    bool isSetUp() const { return m_setUp; }
    // A press was taken and its release has not come yet.
    bool isHeld() const { return m_held; }

private:
    bool CanHandle() const;
    // The end of a flight: the item at its place, its collider back on, the lock open.
    void Land(bool used);
    void Click();
    // The base's WarnOnce with the line's "C_Decor on '<path>': " prefix.
    void WarnOnce(std::string_view problem, std::string_view message) const;

    bool m_setUp = false;
    bool m_held = false;
    Engine::RoutineHandle m_waitRoutine;
};
