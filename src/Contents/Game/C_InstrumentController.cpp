/*
 * Switches the working instrument objects so that a pick leaves one on at most, and tells the
 * icons when to go back to rest. A tap arrives from C_InstrumentButton through f_ChoiseInstrument,
 * a table pan from C_MuveBG through f_MuveBg. Both end the current pick with the icon's
 * f_DoneWork, and c_workInstrument remembers which icon that is.
 */
#include "Contents/Game/C_InstrumentController.h"

#include <string_view>

#include "Contents/Game/C_InstrumentButton.h"
#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Mananger/SaundClips.h"
#include "Contents/Player/C_Player.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/GameObject.h"

using Engine::Debug;
using Engine::Str;

namespace {
// The pick clicks in the UI clip table.
constexpr int kShampooClick = 2;
constexpr int kInstrumentClick = 3;
constexpr int kScissorClick = 4;
constexpr int kHairGrowClick = 5;
constexpr int kSprayClick = 6;
// A clip moved in the UI table stops the build here instead of giving a pick the wrong click.
static_assert(std::string_view(SaundClips::kUi[kShampooClick]) == "Saund/UI/ShampooClick");
static_assert(std::string_view(SaundClips::kUi[kInstrumentClick]) == "Saund/UI/InstrumentClik");
static_assert(std::string_view(SaundClips::kUi[kScissorClick]) == "Saund/UI/ScissorClick");
static_assert(std::string_view(SaundClips::kUi[kHairGrowClick]) == "Saund/UI/HairGrowClick");
static_assert(std::string_view(SaundClips::kUi[kSprayClick]) == "Saund/UI/SprayClick");
}  // namespace

void C_InstrumentController::Bind(Engine::Fields& f) {
    f("mg_instrument", mg_instrument);
    f("c_instrumentButton", c_instrumentButton);
    f("c_workInstrument", c_workInstrument);
    f("mc_bubleController", mc_bubleController);
}

void C_InstrumentController::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

void C_InstrumentController::f_Init() {
    if (!mc_this) mc_this = this;
    f_DiactivInstrument();
    for (size_t i = 0; i < c_instrumentButton.size(); ++i) {
        if (c_instrumentButton[i]) {
            c_instrumentButton[i]->f_Init();
        } else {
            Debug::LogWarning(Str("C_InstrumentController: c_instrumentButton[", i, "] is empty"));
        }
    }
    // The pool set in the scene wins; the registered instance is the fallback.
    C_BubleController* bubles = mc_bubleController ? mc_bubleController : C_BubleController::mc_this;
    if (bubles) {
        bubles->f_Init();
    } else {
        Debug::LogWarning("C_InstrumentController: no bubble controller; the bubbles are not reset");
    }
}

void C_InstrumentController::f_DiactivInstrument() {
    for (Engine::GameObject* o : mg_instrument)
        if (o) o->SetActive(false);
}

void C_InstrumentController::f_ChoiseInstrument(int _idInstrument, C_InstrumentButton* _workInstrument) {
    if (C_Player::mc_this) C_Player::mc_this->f_Happy();
    if (c_workInstrument) {
        // The icon picked before is sent back before the new one is stored. When both are the same
        // icon, its OnMouseUp stops this return again after the call.
        c_workInstrument->f_DoneWork();
        c_workInstrument = nullptr;
    }
    c_workInstrument = _workInstrument;
    f_DiactivInstrument();
    // A put-back ends here, with the objects off and no click. A negative id goes on: it gets no
    // click and ends in the warning below.
    if (_idInstrument >= kNoInstrument) return;
    f_Saund(_idInstrument);
    const bool inRange = _idInstrument >= 0 && _idInstrument < static_cast<int>(mg_instrument.size());
    if (inRange && mg_instrument[_idInstrument]) {
        mg_instrument[_idInstrument]->SetActive(true);
    } else {
        Debug::LogWarning(Str("C_InstrumentController: no working object for instrument ", _idInstrument,
                              " (", mg_instrument.size(), " in mg_instrument)"));
    }
}

void C_InstrumentController::f_MuveBg() {
    if (C_Player::mc_this) C_Player::mc_this->f_Idle();
    f_DiactivInstrument();
    // The reference stays: the next pick sends this icon back once more.
    if (c_workInstrument) c_workInstrument->f_DoneWork();
}

int C_InstrumentController::ClickOf(int _idInstrument) {
    if (_idInstrument < 0) return -1;
    // Ids 0 and 5 have clicks of their own, 7 to 9 share one, and 1 to 4 and 6 take the general
    // one. Everything from 10 up gets kSprayClick, kNoInstrument included, so f_ChoiseInstrument
    // sorts that id out before it asks.
    if (_idInstrument == 0) return kShampooClick;
    if (_idInstrument == 5) return kScissorClick;
    if (_idInstrument >= 7 && _idInstrument <= 9) return kHairGrowClick;
    if (_idInstrument >= 10) return kSprayClick;
    return kInstrumentClick;
}

void C_InstrumentController::f_Saund(int _idInstrument) {
    const int click = ClickOf(_idInstrument);
    if (click >= 0 && C_Saund::mc_this) C_Saund::mc_this->f_Click(click);
}
