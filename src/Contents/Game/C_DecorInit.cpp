#include "Contents/Game/C_DecorInit.h"

#include <algorithm>

#include "Contents/Game/C_Decor.h"
#include "Contents/Other/C_Variable.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

using Engine::Str;

void C_DecorInit::Bind(Engine::Fields& f) {
    f("c_decor", c_decor);
    f("mt_trappingsParent", mt_trappingsParent);
    f("mt_glassesParent", mt_glassesParent);
    f("mt_hatsParent", mt_hatsParent);
    f("mp_heart", mp_heart, Engine::kRequired);
    f("c_trappings", c_trappings);
    f("c_glasses", c_glasses);
    f("c_hats", c_hats);
}

void C_DecorInit::OnDestroy() {
    // Only the registered instance clears the pointer; another one going away leaves it.
    if (mc_this == this) mc_this = nullptr;
}

void C_DecorInit::WarnOnce(std::string_view problem, std::string_view message) const {
    Behaviour::WarnOnce(problem, Str("C_DecorInit: ", message));
}

Engine::Transform* C_DecorInit::Anchor(const std::vector<Engine::Transform*>& anchors, const char* field,
                                       int id) {
    // id must not be negative; f_Init has checked it against 0 to 19. A short list and an empty
    // entry both give null, which the item takes as nothing to be fitted to.
    if (id < static_cast<int>(anchors.size()) && anchors[id]) return anchors[id];
    WarnOnce(Str(field, "/", id), Str(field, " has no anchor for character ", id, " (", anchors.size(),
                                      " entries); that kind cannot be fitted on it"));
    return nullptr;
}

void C_DecorInit::f_Init(int _idPlayer) {
    if (!mc_this) mc_this = this;
    Engine::Transform* anchors[C_Decor::kKinds] = {};
    if (_idPlayer < 0 || _idPlayer >= kCharacters) {
        Engine::Debug::LogWarning(Str("C_DecorInit: character id ", _idPlayer, " is outside 0-",
                                      kCharacters - 1,
                                      "; the decor goes back on its shelves and nothing can be fitted"));
    } else {
        anchors[C_Decor::kTrappings] = Anchor(mt_trappingsParent, "mt_trappingsParent", _idPlayer);
        anchors[C_Decor::kGlasses] = Anchor(mt_glassesParent, "mt_glassesParent", _idPlayer);
        anchors[C_Decor::kHats] = Anchor(mt_hatsParent, "mt_hatsParent", _idPlayer);
    }
    if (static_cast<int>(c_decor.size()) < kItems)
        WarnOnce("count", Str("c_decor holds ", c_decor.size(), " items instead of ", kItems,
                              "; the missing ones are absent from the shelves"));
    else if (static_cast<int>(c_decor.size()) > kItems)
        WarnOnce("count", Str("c_decor holds ", c_decor.size(), " items instead of ", kItems,
                              "; the ones past index ", kItems - 1, " are not set up"));
    const int count = std::min(static_cast<int>(c_decor.size()), kItems);
    for (int i = 0; i < count; ++i) {
        C_Decor* item = c_decor[i];
        if (!item) {
            WarnOnce(Str("item/", i), Str("c_decor[", i, "] is empty; that item is skipped"));
            continue;
        }
        // The place in c_decor decides the kind: item 7 gives 7 / 5 = 1, glasses. Item 3 gives
        // kind 0 and slot 3, so it sits 0.025 above its anchor.
        const int kind = i / kItemsPerKind;
        const Engine::Vector3 donePos =
            kind == C_Decor::kTrappings ? kTrappingsDonePos[i % kItemsPerKind] : Engine::Vector3{};
        item->f_StartGame(kind, anchors[kind], donePos);
    }
    // Every item is back on its shelf: none is fitted and no flight holds the lock any more.
    c_trappings = c_glasses = c_hats = nullptr;
    // f_StartGame stops a running flight before it reaches Land, the step that opens the lock, so
    // the lock is opened here.
    if (C_Variable::mc_this)
        C_Variable::mc_this->m_muveDecor = true;
    else
        WarnOnce("variable", "no C_Variable in the scene; the decor cannot be picked up");
}

void C_DecorInit::f_UsedDecor(int _idDecor, C_Decor* _decor) {
    if (!_decor) {
        WarnOnce("used", "f_UsedDecor was given no item; nothing is fitted");
        return;
    }
    if (mp_heart) mp_heart->Play();  // without it (reported by the loader) a fitting shows no hearts
    C_Decor** fitted = nullptr;
    switch (_idDecor) {
        case C_Decor::kHats:
            fitted = &c_hats;
            break;
        case C_Decor::kGlasses:
            fitted = &c_glasses;
            break;
        case C_Decor::kTrappings:
            fitted = &c_trappings;
            break;
        default:
            // Left under the anchor it would hang there at full size for the rest of the visit.
            Engine::Debug::LogWarning(Str("C_DecorInit: no decor kind ", _idDecor, " on '",
                                          _decor->gameObject()->path(), "'; it goes back to its shelf"));
            _decor->f_Muve(false);
            return;
    }
    if (*fitted && *fitted != _decor) (*fitted)->f_Muve(false);
    *fitted = _decor;
    _decor->f_Muve(true);
}
