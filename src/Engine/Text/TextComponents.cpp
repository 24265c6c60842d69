/*
 * Adds TextMesh and TextBlock to the component registry, one Register call per type.
 */
#include "Engine/Text/TextComponents.h"

#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Text/TextBlock.h"
#include "Engine/Text/TextMesh.h"

namespace Engine {

void RegisterTextComponents() {
    ComponentRegistry::Register<TextMesh>();
    ComponentRegistry::Register<TextBlock>();
}

}  // namespace Engine
