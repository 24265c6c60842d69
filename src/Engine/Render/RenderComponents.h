#pragma once
// Makes the drawing components known to scene files.
namespace Engine {

void RegisterRenderComponents();

}  // namespace Engine
