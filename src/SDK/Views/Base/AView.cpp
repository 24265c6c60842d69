#include "SDK/Views/Base/AView.h"

#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "SDK/Views/Base/AButton.h"
#include "SDK/Views/MirtViews.h"

namespace Mirt::SDK::UI {

void AView::Bind(Engine::Fields& f) {
    f("m_keyCategory", m_keyCategory);
}

void AView::OnUpdate() {
    if (!Engine::Input::GetMouseButtonDown(0)) return;
    IMirtViews* root = MirtViews::This();
    Engine::Camera* camera = root ? root->camera() : nullptr;
    if (!camera) return;
    const Engine::Vector3 at = camera->ScreenToWorldPoint(Engine::Input::mousePosition());
    Engine::Collider2D* hit = Engine::Physics2D::OverlapPoint({at.x, at.y});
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

}  // namespace Mirt::SDK::UI
