#include "Engine/Physics/PointerEvents.h"

#include <algorithm>

#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {
GameObject* g_pressed = nullptr;

void CallOn(GameObject* o, void (Behaviour::*call)()) {
    // Index loop: a callback may add components. Disabled behaviours hear it too, as in that engine.
    for (size_t i = 0; i < o->components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(o->components()[i].get())) (b->*call)();
}

// The nearest collider this camera shows under the pointer, and its depth.
Component* HitFor(const Camera* camera, Vector2 screen, float& hitZ) {
    Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    Vector2 p{w.x, w.y};
    Component* hit = nullptr;
    for (Collider2D* c : Physics2D::OverlapPointAll(p)) {  // nearest first
        float z = c->transform()->position().z;
        if (camera->Sees({p.x, p.y, z})) {
            hit = c;
            hitZ = z;
            break;
        }
    }
    float cameraZ = camera->transform()->position().z;
    float nearZ = cameraZ + camera->nearClipPlane, farZ = cameraZ + camera->farClipPlane;
    for (BoxCollider* box : BoxCollider::all()) {
        if (!box->ContainsXY(p)) continue;
        float front, back;
        box->DepthRange(front, back);
        // The part of the box within the clip range, seen from its front.
        float z = std::max(front, nearZ);
        if (z > std::min(back, farZ) || !camera->Sees({p.x, p.y, z})) continue;
        if (!hit || z < hitZ) {
            hit = box;
            hitZ = z;
        }
    }
    return hit;
}
}  // namespace

Component* PointerEvents::HitTest(Vector2 screenPosition) {
    std::vector<Camera*> cameras = Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if ((*it)->targetTexture) continue;  // draws off screen: the pointer is not over it
        float z = 0;
        if (Component* hit = HitFor(*it, screenPosition, z)) return hit;
    }
    return nullptr;
}

void PointerEvents::Dispatch() {
    if (Input::GetMouseButtonDown(0)) {
        g_pressed = nullptr;
        Vector3 mouse = Input::mousePosition();
        if (Component* hit = HitTest({mouse.x, mouse.y})) {
            g_pressed = hit->gameObject();
            CallOn(g_pressed, &Behaviour::OnMouseDown);
        }
    } else if (Input::GetMouseButtonUp(0)) {
        GameObject* target = g_pressed;
        g_pressed = nullptr;
        if (target && target->activeInHierarchy()) CallOn(target, &Behaviour::OnMouseUp);
    } else if (Input::GetMouseButton(0)) {
        if (g_pressed && g_pressed->activeInHierarchy()) CallOn(g_pressed, &Behaviour::OnMouseDrag);
    }
}

GameObject* PointerEvents::pressed() {
    return g_pressed;
}

void PointerEvents::Forget(GameObject* object) {
    if (object && object == g_pressed) g_pressed = nullptr;
}

void PointerEvents::Reset() {
    g_pressed = nullptr;
}

}  // namespace Engine
