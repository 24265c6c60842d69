/*
 * Holds the strands in play for one character and passes tool events on to them. f_Init claims the
 * shared instance and calls f_SetHair, which rebuilds l_usedHair by activating the strands of one
 * character at two depths read from the markers. The dryer, towel and comb methods then loop over
 * l_usedHair alone, so they act on whatever the last f_SetHair left there.
 */
#include "Contents/Player/C_HairController.h"

#include "Contents/Player/C_Hair.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Transform.h"

namespace {
// The markers' z of the character layouts, used when the editor left a marker out.
constexpr float kForvardFallback = -0.3f;
constexpr float kCentrFallback = 0.0f;
}  // namespace

void C_HairController::Bind(Engine::Fields& f) {
    f("c_hairCat", c_hairCat);
    f("c_hairCow", c_hairCow);
    f("c_hairDeer", c_hairDeer);
    f("c_hairDog", c_hairDog);
    f("c_hairElephant", c_hairElephant);
    f("c_hairHorse", c_hairHorse);
    f("c_hairGiraffe", c_hairGiraffe);
    f("c_hairHare", c_hairHare);
    f("c_hairHippo", c_hairHippo);
    f("c_hairFox", c_hairFox);
    f("c_hairLamp", c_hairLamp);
    f("c_hairMonkey", c_hairMonkey);
    f("c_hairMouse", c_hairMouse);
    f("c_hairPanda", c_hairPanda);
    f("c_hairPanther", c_hairPanther);
    f("c_hairPig", c_hairPig);
    f("c_hairPuppy", c_hairPuppy);
    f("c_hairSquirrel", c_hairSquirrel);
    f("c_hairTiger", c_hairTiger);
    f("c_hairVolf", c_hairVolf);
    f("m_forvardHair", m_forvardHair);
    f("m_centrHair", m_centrHair);
    f("l_usedHair", l_usedHair);
}

void C_HairController::OnDestroy() {
    // Another controller may hold the slot, and its registration must survive this one's
    // destruction.
    if (mc_this == this) mc_this = nullptr;
}

// The position in this table is the character id, so the order has to match Characters::kNames: id
// 10 gives c_hairLamp, id 19 gives c_hairVolf.
std::vector<C_Hair*>* C_HairController::f_Hairs(int _idPlayer) {
    std::vector<C_Hair*>* const arrays[kCharacters] = {
        &c_hairCat,   &c_hairCow,     &c_hairDeer,     &c_hairDog,   &c_hairElephant,
        &c_hairHorse, &c_hairGiraffe, &c_hairHare,     &c_hairHippo, &c_hairFox,
        &c_hairLamp,  &c_hairMonkey,  &c_hairMouse,    &c_hairPanda, &c_hairPanther,
        &c_hairPig,   &c_hairPuppy,   &c_hairSquirrel, &c_hairTiger, &c_hairVolf};
    if (_idPlayer < 0 || _idPlayer >= kCharacters) return nullptr;
    return arrays[_idPlayer];
}

void C_HairController::f_Init(int _idPlayer) {
    // The first controller to get here keeps the slot until it is destroyed.
    if (!mc_this) mc_this = this;
    f_SetHair(_idPlayer);
}

// Reads a marker's world z. A list that is too short and an empty entry both give the fallback
// with a warning: id 7 in a list of five forvard markers yields -0.3. Only the upper bound is
// checked, so id must not be negative; f_SetHair makes sure of that by calling f_Hairs first.
float C_HairController::MarkerZ(const std::vector<Engine::Transform*>& markers, int id, float fallback,
                                const char* field) {
    if (id < static_cast<int>(markers.size()) && markers[id]) return markers[id]->position().z;
    Engine::Debug::LogWarning(
        Engine::Str("C_HairController: no ", field, " marker for character ", id, "; using z ", fallback));
    return fallback;
}

void C_HairController::f_SetHair(int _idPlayer) {
    // Cleared before the id is checked, so an unknown id leaves no strands in use instead of those
    // of the previous character.
    l_usedHair.clear();
    std::vector<C_Hair*>* hairs = f_Hairs(_idPlayer);
    if (!hairs) {
        Engine::Debug::LogWarning(
            Engine::Str("C_HairController: no character ", _idPlayer, "; no strands in use"));
        return;
    }
    const float zForvard = MarkerZ(m_forvardHair, _idPlayer, kForvardFallback, "m_forvardHair");
    const float zCentr = MarkerZ(m_centrHair, _idPlayer, kCentrFallback, "m_centrHair");
    for (size_t i = 0; i < hairs->size(); ++i) {
        C_Hair* hair = (*hairs)[i];
        if (!hair) {
            Engine::Debug::LogWarning(Engine::Str("C_HairController: strand ", i, " of character ", _idPlayer,
                                                  " is empty; skipped"));
            continue;
        }
        // What f_Activ returns goes into the list, and the tool loops dereference each entry
        // unchecked, so it must not be null.
        l_usedHair.push_back(hair->f_Activ(zForvard, zCentr));
    }
}

void C_HairController::f_UsedHairdryer(Engine::Vector3 pos) {
    for (C_Hair* hair : l_usedHair)
        hair->f_UsedHairdryer(pos);
}

void C_HairController::f_DoneTowel() {
    for (C_Hair* hair : l_usedHair)
        hair->f_DoneTowel();
}

void C_HairController::f_DoneCombo() {
    for (C_Hair* hair : l_usedHair) {
        hair->m_used = false;
        hair->m_usedCombo = false;
    }
}
