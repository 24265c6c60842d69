/*
 * Keeps the number beside its caption, so the offered answer can be read back without parsing
 * text. SetSprite changes picture and tap area together.
 */
#include "SDK/Views/Base/ParentControlButton.h"

#include <string>

#include "Engine/Text/TextMesh.h"

namespace Mirt::SDK::UI {

void ParentControlButton::Bind(Engine::Fields& f) {
    AButton::Bind(f);
    f("m_number", m_number);
}

void ParentControlButton::SetNumber(int number) {
    m_number = number;
    if (mh_text) mh_text->text = std::to_string(number);
}

void ParentControlButton::SetSprite(Engine::Sprite* sprite, Engine::Vector2 colliderSize) {
    SetBgSprite(sprite);
    SetBgColliderSize(colliderSize);
}

}  // namespace Mirt::SDK::UI
