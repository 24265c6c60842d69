#pragma once

namespace Engine {

// Makes the particle components known to scene files.
void RegisterParticleComponents();

}  // namespace Engine
