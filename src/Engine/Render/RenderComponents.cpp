/*
 * Registers the camera, sprite renderer and sprite mask types, each under its own call; a further
 * drawing component of this group needs a line here too.
 */
#include "Engine/Render/RenderComponents.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/ComponentRegistry.h"

namespace Engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<SpriteMask>();
}

}  // namespace Engine
