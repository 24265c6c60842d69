/*
 * Registers the particle system with the component registry, which has to happen before the type
 * is looked up there.
 */
#include "Engine/Render/ParticleComponents.h"

#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/ComponentRegistry.h"

namespace Engine {

void RegisterParticleComponents() {
    ComponentRegistry::Register<ParticleSystem>();
}

}  // namespace Engine
