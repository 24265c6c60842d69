#include "Contents/Mananger/C_Sprite.h"

#include "Contents/Mananger/HairCatalogue.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Core/Log.h"

void C_Sprite::Bind(Engine::Fields& f) {
    f("ms_hair_0", ms_hair_0);
    f("ms_hair_1", ms_hair_1);
    f("ms_hair_2", ms_hair_2);
}

void C_Sprite::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

void C_Sprite::f_Init() {
    if (!mc_this) mc_this = this;
    f_AddHair();
}

void C_Sprite::f_AddHair() {
    std::vector<Engine::Sprite*>* sets[HairCatalogue::kShapes] = {&ms_hair_0, &ms_hair_1, &ms_hair_2};
    for (int shape = 0; shape < HairCatalogue::kShapes; ++shape) {
        std::vector<Engine::Sprite*>& set = *sets[shape];
        set.assign(HairCatalogue::kPerShape, nullptr);
        for (int style = 0; style < HairCatalogue::kStyles; ++style)
            for (int colour = 0; colour < HairCatalogue::kColours; ++colour)
                set[HairCatalogue::Index(style, colour)] =
                    Engine::Resources::Load<Engine::Sprite>(HairCatalogue::Path(style, colour, shape));
    }
}

Engine::Sprite* C_Sprite::At(const std::vector<Engine::Sprite*>& set, int index, int shape) {
    if (index < 0 || index >= static_cast<int>(set.size())) {
        Engine::Debug::LogWarning(Engine::Str("C_Sprite: no hair sprite ", index, " in shape set ", shape,
                                              " (it holds ", set.size(), ")"));
        return nullptr;
    }
    return set[index];
}

Engine::Sprite* C_Sprite::f_Hair_0(int _idPlaice) {
    return At(ms_hair_0, _idPlaice, 0);
}
Engine::Sprite* C_Sprite::f_Hair_1(int _idPlaice) {
    return At(ms_hair_1, _idPlaice, 1);
}
Engine::Sprite* C_Sprite::f_Hair_2(int _idPlaice) {
    return At(ms_hair_2, _idPlaice, 2);
}

std::array<int, 3> C_Sprite::f_HairID(const std::string& _nameSprite) {
    const auto ids = HairCatalogue::Ids(_nameSprite);
    if (!ids) return {0, 0, 0};
    return {(*ids)[0], (*ids)[2], (*ids)[1]};
}
