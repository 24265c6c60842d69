/*
 * Registers the component classes in one call: the demo's own three directly, the others through
 * the function each module provides.
 */
#include "App/Components.h"

#include "App/Demo/CurveMover.h"
#include "App/Demo/Spinner.h"
#include "App/Demo/TapReaction.h"
#include "Contents/ContentsComponents.h"
#include "Engine/Animation/AnimationComponents.h"
#include "Engine/Audio/AudioComponents.h"
#include "Engine/Physics/PhysicsComponents.h"
#include "Engine/Render/ParticleComponents.h"
#include "Engine/Render/RenderComponents.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Text/TextComponents.h"
#include "SDK/SdkComponents.h"

namespace App {

// Run calls this before it loads the scene. A new demo component needs its own line here; one that
// belongs to a module goes into that module's function.
void RegisterComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Spinner>();
    ComponentRegistry::Register<CurveMover>();
    ComponentRegistry::Register<TapReaction>();
    Engine::RegisterAnimationComponents();
    Engine::RegisterAudioComponents();
    Engine::RegisterPhysicsComponents();
    Engine::RegisterParticleComponents();
    Engine::RegisterTextComponents();
    Engine::RegisterRenderComponents();
    Mirt::RegisterSdkComponents();
    RegisterContentsComponents();
}

}  // namespace App
