#include "Contents/Game/C_Decor.h"

#include <string_view>

#include "Contents/Game/C_DecorInit.h"
#include "Contents/Game/C_InstrumentButton.h"
#include "Contents/Game/Instruments/InstrumentCalls.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Mananger/SaundClips.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/Player/C_Player.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

using Engine::Str;
using Engine::Vector2;
using Engine::Vector3;

// Both ends of the click range are checked at compile time: indices 7 and 11 have to stay these
// clips, or a reordered table would give the item other sounds.
static_assert(std::string_view(SaundClips::kUi[C_Decor::kFirstClick]) == "Saund/UI/Decor_0");
static_assert(std::string_view(SaundClips::kUi[C_Decor::kClickEnd - 1]) == "Saund/UI/Decor_4");

void C_Decor::Bind(Engine::Fields& f) {
    f("mt_trans", mt_trans);
    f("mt_startParent", mt_startParent);
    f("mt_doneParent", mt_doneParent);
    f("mt_glare", mt_glare);
    f("mg_shadow", mg_shadow);
    f("m_scale", m_scale);
    f("mc_collider", mc_collider);
    f("m_startPos", m_startPos);
    f("m_donePos", m_donePos);
    f("m_idDecor", m_idDecor);
}

void C_Decor::WarnOnce(std::string_view problem, std::string_view message) const {
    Behaviour::WarnOnce(problem, Str("C_Decor on '", gameObject()->path(), "': ", message));
}

void C_Decor::f_StartGame(int _idDecor, Engine::Transform* _doneParent, Vector3 _donePos) {
    // Runs on the first visit that finds a shelf. Later the item may hang under a character, and
    // the parent and position read then would be taken for the shelf.
    if (!m_setUp) {
        Engine::Transform* shelf = transform()->parent();
        if (!shelf) {
            WarnOnce("shelf",
                     "it has no parent to be its shelf; it is left where it is and ignores the pointer");
            return;
        }
        mt_trans = transform();
        mt_startParent = shelf;
        m_startPos = mt_trans->localPosition();
        if (!mc_collider) mc_collider = GetComponent<Engine::BoxCollider2D>();
        if (!mc_collider) WarnOnce("collider", "it has no BoxCollider2D; it cannot be picked up");
        m_setUp = true;
    }
    // A flight or a press left over from the last visit must not carry the item off its shelf again.
    StopAllRoutines();
    m_held = false;
    mt_trans->SetParent(mt_startParent);
    mt_trans->SetLocalPosition(m_startPos);
    // A fitted item took its anchor's tilt with it.
    mt_trans->SetLocalAngle(0);
    mt_doneParent = _doneParent;
    mt_trans->SetLocalScale({m_scale, m_scale, 1});
    f_OnOffShadow(true);
    m_donePos = _donePos;
    m_idDecor = _idDecor;
    // A flight cut short by the salon closing never switched it back on.
    if (mc_collider) mc_collider->SetEnabled(true);
}

void C_Decor::f_OnOffShadow(bool _activ) {
    if (mg_shadow) mg_shadow->SetActive(_activ);
    if (mt_glare) f_Wait(_activ);
}

// Restarts the sparkle cycle or ends it. IEWait calls f_Wait(true) when a cycle is over, so the
// stored handle is that of the running cycle and f_Wait(false) can stop it. Scale 0 hides the
// sparkle until IEWait grows it.
void C_Decor::f_Wait(bool _wait) {
    StopRoutine(m_waitRoutine);
    m_waitRoutine = {};
    if (!mt_glare) return;
    if (_wait) m_waitRoutine = StartRoutine(C_InstrumentButton::IEWait(mt_glare, [this] { f_Wait(true); }));
    mt_glare->gameObject()->SetActive(_wait);
    mt_glare->SetLocalScale({0, 0, 1});
}

// The id is range-checked before it indexes kPages. Glasses, id 1, answer true only while
// m_idMuveTable is -5.
bool C_Decor::f_ChekTable() const {
    const C_Variable* shared = C_Variable::mc_this;
    if (!shared || m_idDecor < 0 || m_idDecor >= kKinds) return false;
    return shared->m_idMuveTable == kPages[m_idDecor];
}

// m_muveDecor true means the lock is open. Press, drag and release each ask again, since the page
// or the lock can change while the item is held.
bool C_Decor::CanHandle() const {
    const C_Variable* shared = C_Variable::mc_this;
    return m_setUp && shared && shared->m_muveDecor && f_ChekTable();
}

void C_Decor::Click() {
    if (C_Saund::mc_this)
        C_Saund::mc_this->f_Click(Engine::Random::Range(kFirstClick, kClickEnd));
    else
        WarnOnce("saund", "no C_Saund in the scene; the decor is silent");
}

void C_Decor::OnMouseDown() {
    m_held = false;
    if (!m_setUp) {
        WarnOnce("press",
                 "it was never set up on a shelf (is it in C_DecorInit's c_decor?); the press is ignored");
        return;
    }
    if (!CanHandle()) return;
    Click();
    mt_trans->SetParent(mt_startParent);
    mt_trans->SetLocalScale({1, 1, 1});
    f_OnOffShadow(false);
    m_held = true;
}

void C_Decor::OnMouseDrag() {
    // A press that was refused (another item flying, another page) stays refused when the lock opens.
    if (!m_held || !CanHandle()) return;
    if (const auto pointer = Instrument::PointerWorld("C_Decor"))
        mt_trans->SetPosition({pointer->x, pointer->y + kLift, 0});
}

void C_Decor::OnMouseUp() {
    if (!m_held) return;
    m_held = false;
    // The height tested is the item's, not the finger's. After a drag it hangs kLift higher: a
    // finger let go at y -0.3 leaves the item at -0.2, above kFitY, so it fits; at -0.4 the item
    // is at -0.3 and goes back.
    if (CanHandle() && mt_trans->position().y > kFitY) {
        if (mt_doneParent && C_DecorInit::mc_this) {
            mt_trans->SetParent(mt_doneParent);
            C_DecorInit::mc_this->f_UsedDecor(m_idDecor, this);
            return;
        }
        WarnOnce("anchor",
                 "no anchor on the seated character (or no C_DecorInit); it goes back to its shelf");
    }
    // Also when the page or the lock changed under the finger: the item must not stay where it was let go.
    mt_trans->SetLocalScale({m_scale, m_scale, 1});
    f_Muve(false);
}

// The set-up check comes before the lock is closed, so a refused flight leaves nothing to reopen.
// Past it, the way leads to Land, at once or through IEMuve.
void C_Decor::f_Muve(bool _used) {
    if (!m_setUp) {
        WarnOnce("flight", "it was never set up on a shelf; it does not fly");
        return;
    }
    if (_used && !mt_doneParent) {
        WarnOnce("anchor",
                 "no anchor on the seated character (or no C_DecorInit); it goes back to its shelf");
        _used = false;
    }
    m_held = false;
    C_Variable* shared = C_Variable::mc_this;
    if (shared) shared->m_muveDecor = false;
    if (mc_collider) mc_collider->SetEnabled(false);
    StopAllRoutines();
    if (_used) {
        // The release has put it there already; a direct call must fly under the anchor too.
        mt_trans->SetParent(mt_doneParent);
        if (shared) shared->f_SteMuveDecor(Vector2(mt_trans->localPosition()), Vector2(m_donePos));
    } else {
        mt_trans->SetParent(mt_startParent);
        mt_trans->SetLocalScale({m_scale, m_scale, 1});
        const Vector3 p = mt_trans->localPosition();
        // The flight moves x and y and keeps z, so the shelf's depth is restored before it starts.
        mt_trans->SetLocalPosition({p.x, p.y, m_startPos.z});
        if (shared) shared->f_SteReturnDecor(Vector2(p), Vector2(m_startPos));
    }
    if (!shared) {
        WarnOnce("variable", "no C_Variable with the decor curves; the item is put in place at once");
        Land(_used);
        return;
    }
    if (!gameObject()->activeInHierarchy()) {
        // A routine cannot run here, and the lock must not stay closed.
        WarnOnce("inactive", "its object is switched off; the item is put in place at once");
        Land(_used);
        return;
    }
    StartRoutine(IEMuve(_used));
}

void C_Decor::Land(bool used) {
    if (used) {
        Click();
        if (C_Player::mc_this)
            C_Player::mc_this->f_Finish();
        else
            WarnOnce("player", "no seated C_Player; the character does not react");
        mt_trans->SetLocalPosition(m_donePos);
    } else {
        f_OnOffShadow(true);
        mt_trans->SetLocalPosition(m_startPos);
    }
    mt_trans->SetLocalAngle(0);
    if (mc_collider) mc_collider->SetEnabled(true);
    if (C_Variable::mc_this) C_Variable::mc_this->m_muveDecor = true;
}

Engine::Routine C_Decor::IEMuve(bool _used) {
    if (_used) {
        if (C_Player::mc_this)
            C_Player::mc_this->f_Dressing();
        else
            WarnOnce("player", "no seated C_Player; the character does not react");
    }
    const float speed = _used ? kFitSpeed : kReturnSpeed;
    float t = 0;
    // At kFitSpeed a flight lasts about 0.67 s, at kReturnSpeed half a second. With frames of 0.1
    // s a fitting goes 0.15, 0.30 and so on to 1.05, which is past the end, so Land writes the
    // exact position. If C_Variable goes away midway the loop ends and Land still switches the
    // collider on.
    while (t < 1) {
        t += speed * Engine::Time::deltaTime;
        const C_Variable* shared = C_Variable::mc_this;
        if (!shared) break;
        const Vector2 p = _used ? shared->f_MuveDecor(t) : shared->f_ReturnDecor(t);
        mt_trans->SetLocalPosition({p.x, p.y, mt_trans->localPosition().z});
        co_await Engine::NextFrame{};
    }
    Land(_used);
}
