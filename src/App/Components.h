#pragma once

namespace App {
// Makes the component classes of the program known to scene files: the demo scene's, the SDK's and the
// game's (the runtime's own come with Engine::Runtime::Start).
void RegisterComponents();
}  // namespace App
