/*
 * Adds Animator, the one component registered here, to the ComponentRegistry.
 */
#include "Engine/Animation/AnimationComponents.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Scene/ComponentRegistry.h"

namespace Engine {

void RegisterAnimationComponents() {
    ComponentRegistry::Register<Animator>();
}

}  // namespace Engine
