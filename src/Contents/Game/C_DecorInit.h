#pragma once
// The decor set-up: at every visit start the 15 items go back on their shelves, anchored to the seated
// character, and a fitting replaces the item of the same kind, which flies back to its shelf. A visit
// start also clears the fitted records and opens m_muveDecor. A drop with no anchor (character id outside
// 0-19, a short anchor list) or of an unknown kind goes back to the shelf.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
class ParticleSystem;
}
class C_Decor;

class C_DecorInit : public Engine::Behaviour {
    COMPONENT_TYPE(C_DecorInit)
public:
    static constexpr int kItemsPerKind = 5;
    static constexpr int kItems = 3 * kItemsPerKind;  // 0-4 trappings, 5-9 glasses, 10-14 hats
    static constexpr int kCharacters = 20;
    // Where each trapping sits under its anchor; glasses and hats sit at the anchor itself.
    static constexpr std::array<Engine::Vector3, kItemsPerKind> kTrappingsDonePos = {
        Engine::Vector3{0, 0.01f, 0}, Engine::Vector3{0, 0.01f, 0}, Engine::Vector3{0, 0, 0},
        Engine::Vector3{0, 0.025f, 0}, Engine::Vector3{0, 0.01f, 0}};

    static inline C_DecorInit* mc_this = nullptr;

    std::vector<C_Decor*> c_decor;
    // Anchors on each character, by character id 0-19.
    std::vector<Engine::Transform*> mt_trappingsParent;
    std::vector<Engine::Transform*> mt_glassesParent;
    std::vector<Engine::Transform*> mt_hatsParent;
    Engine::ParticleSystem* mp_heart = nullptr;  // played on every fitting
    // The item last fitted in each kind, or null.
    C_Decor* c_trappings = nullptr;
    C_Decor* c_glasses = nullptr;
    C_Decor* c_hats = nullptr;

    void Bind(Engine::Fields& f) override;
    void OnDestroy() override;

    // At every visit start, for the character `_idPlayer`.
    void f_Init(int _idPlayer);
    // `_decor` was dropped on the character: hearts, the previous item of its kind back, then its flight.
    void f_UsedDecor(int _idDecor, C_Decor* _decor);

private:
    Engine::Transform* Anchor(const std::vector<Engine::Transform*>& anchors, const char* field, int id);
    // The base's WarnOnce with the line's "C_DecorInit: " prefix.
    void WarnOnce(std::string_view problem, std::string_view message) const;
};
