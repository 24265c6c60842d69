/*
 * Hands five 2D component types and BoxCollider to ComponentRegistry in one call; nothing here
 * discovers types by itself, so a further physics component needs both its include and its own
 * Register line.
 */
#include "Engine/Physics/PhysicsComponents.h"

#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/EdgeCollider2D.h"
#include "Engine/Physics/PolygonCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Scene/ComponentRegistry.h"

namespace Engine {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<BoxCollider2D>();
    ComponentRegistry::Register<CircleCollider2D>();
    ComponentRegistry::Register<PolygonCollider2D>();
    ComponentRegistry::Register<EdgeCollider2D>();
    ComponentRegistry::Register<Rigidbody2D>();
    ComponentRegistry::Register<BoxCollider>();
}

}  // namespace Engine
