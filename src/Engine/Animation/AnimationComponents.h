#pragma once

namespace Engine {

// Makes the animation components known to scene files.
void RegisterAnimationComponents();

}  // namespace Engine
