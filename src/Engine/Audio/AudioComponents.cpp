/*
 * Enters AudioSource, by its type, in the registry of scene components.
 */
#include "Engine/Audio/AudioComponents.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene/ComponentRegistry.h"

namespace Engine {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>();
}

}  // namespace Engine
