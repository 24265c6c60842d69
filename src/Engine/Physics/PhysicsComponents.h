#pragma once
// Registers the physics component classes with the ComponentRegistry, so scene files can name them.
namespace Engine {

void RegisterPhysicsComponents();

}  // namespace Engine
