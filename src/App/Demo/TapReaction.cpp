/*
 * Counts the tap; the animator and the burst are optional and skipped when null.
 */
#include "App/Demo/TapReaction.h"

namespace App {

void TapReaction::OnMouseDown() {
    ++m_taps;
    if (ma_animator) ma_animator->SetTrigger(m_trigger);
    if (mp_burst) mp_burst->Emit(m_burstCount);
}

}  // namespace App
