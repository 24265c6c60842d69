#pragma once
// What every working instrument shares: the pointer's phase and world position in this frame, and the calls
// into the sound, the seated character, the hair colours and the particle systems, each of them safe (one
// warning, then nothing) when the part it calls is missing from the scene.
//
// An instrument switched off between a press and its release (a put-back tap runs before the instrument's
// own update; a table pan) lets go in OnDisable as a release would, without the character's reaction: work
// sound, emission and water stop, the comb and the towel release their strands, the trail empties, the
// shower head goes back to its rest.
#include <optional>
#include <string>

#include "Engine/Core/Math.h"

namespace Engine {
class Collider2D;
class ParticleSystem;
}  // namespace Engine
class C_Buble;
class C_Hair;

namespace Instrument {

// Press, held and release are exclusive and tested in that order, so the press frame is not a held frame.
enum class Phase { None, Press, Held, Release };
Phase PointerPhase();

// The primary pointer in world space (z is the main camera's); empty, with one warning, without a camera.
std::optional<Engine::Vector3> PointerWorld(const char* who);

// C_Saund's work-instrument source: clip `id` unless it is already playing, and the stop on release.
void WorkSound(int id);
void StopWorkSound();
// The seated character's reactions.
void PlayerWork();
void PlayerHappy();

// C_Variable's tint of hair colour `id`; white, with a warning, when the shared state has no such colour.
Engine::Color HairColor(int id);

// Emission on also starts a system that is not emitting (stopped, or a finished cycle), so the stream shows.
void SetEmission(Engine::ParticleSystem* particle, bool on);

// The strand or bubble behind a trigger contact, known by its tag; a tagged object without the component is
// reported once and skipped.
C_Hair* HairOf(Engine::Collider2D* other);
C_Buble* BubleOf(Engine::Collider2D* other);

}  // namespace Instrument
