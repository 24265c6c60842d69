#pragma once
// Pointer callbacks on colliders (frame step 3). On the press frame the cameras are asked from the
// highest depth down for the collider under the pointer (2D colliders and 3D boxes, nearest the viewer
// first, within that camera's clip range); the first camera that finds one decides, and cameras that draw
// into textures are skipped. That object's behaviours get OnMouseDown, then OnMouseDrag every frame the
// press is held, then OnMouseUp on release wherever the pointer is, disabled behaviours included, as in
// that engine. Drag and release skip an object that is switched off by then.
#include "Engine/Core/Math.h"

namespace Engine {

class Component;
class GameObject;

class PointerEvents {
public:
    static void Dispatch();
    // The collider (a Collider2D or a BoxCollider) that a press at this screen point would hit.
    static Component* HitTest(Vector2 screenPosition);
    // The object the current press went down on; null when none.
    static GameObject* pressed();
    // Drops the press target when that object is destroyed.
    static void Forget(GameObject* object);
    static void Reset();
};

}  // namespace Engine
