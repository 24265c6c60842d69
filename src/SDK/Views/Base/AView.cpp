#include "SDK/Views/Base/AView.h"

#include "Engine/Assets/Sprite.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "SDK/Views/Base/AButton.h"
#include "SDK/Views/Fader.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/ViewResources.h"

namespace Mirt::SDK::UI {

void AView::Bind(Engine::Fields& f) {
    f("m_keyCategory", m_keyCategory);
}

Engine::Collider2D* AView::PressedCollider() {
    if (!Engine::Input::GetMouseButtonDown(0)) return nullptr;
    IMirtViews* root = MirtViews::This();
    Engine::Camera* camera = root ? root->camera() : nullptr;
    if (!camera) return nullptr;
    const Engine::Vector3 at = camera->ScreenToWorldPoint(Engine::Input::mousePosition());
    return Engine::Physics2D::OverlapPoint({at.x, at.y});
}

void AView::OnUpdate() {
    Engine::Collider2D* hit = PressedCollider();
    if (!hit) return;
    if (IAButton* button = AButton::Of(hit->gameObject()))
        button->Click([this](AButton* clicked) { OnClick(clicked); });
}

void AView::Show() {
    gameObject()->SetActive(true);
}

void AView::Hide() {
    gameObject()->SetActive(false);
}

void AView::SwapAtBlack(std::function<void()> atBlack) {
    IFader* fader = Fader::This();
    if (!fader) {
        if (atBlack) atBlack();
        return;
    }
    // The lambda owns atBlack, because the fader calls it on a later frame, after this call has
    // returned.
    fader->StartingTo50([atBlack = std::move(atBlack)] {
        if (atBlack) atBlack();
        if (IFader* fader = Fader::This()) fader->StartingFrom50({});
    });
}

void AView::PlaceCloseButton(AButton* button, bool portrait) {
    if (!button) return;
    IViewResources* resources = ViewResources::This();
    IMirtViews* root = MirtViews::This();
    const float xLeft = root ? root->xLeft() : 0;
    Engine::Sprite* closed = resources ? resources->closed_full() : nullptr;
    button->SetBgSprite(closed);
    // Without a sprite there is no size to copy, so the tap area stays as it was.
    if (closed) button->SetBgColliderSize(closed->size());
    Engine::Transform* t = button->trans() ? button->trans() : button->transform();
    // Negating xLeft gives the right edge: with xLeft -0.5, portrait x is -0.08 + 0.5 = 0.42.
    t->SetLocalPosition(portrait ? Engine::Vector3{-0.08f - xLeft, 0.88f, t->localPosition().z}
                                 : Engine::Vector3{-0.21f - xLeft, 0.8f, t->localPosition().z});
}

}  // namespace Mirt::SDK::UI
