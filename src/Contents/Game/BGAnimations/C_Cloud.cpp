/*
 * Shifts the clouds left each frame and puts one that has passed the left edge back at the right
 * edge, at the same height.
 */
#include "Contents/Game/BGAnimations/C_Cloud.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/Transform.h"

void C_Cloud::Update() {
    const float step = -kSpeed * Engine::Time::deltaTime;
    for (Engine::Transform* cloud : mt_cloud) {
        if (!cloud) continue;  // an empty slot of the list: nothing to move
        cloud->Translate(cloud->TransformDirection({step, 0, 0}));
        Engine::Vector3 p = cloud->localPosition();
        if (p.x < kLeftEdge) cloud->SetLocalPosition({kRightEdge, p.y, 0});
    }
}
