#pragma once
// Registers the text renderers (TextMesh, TextBlock) so that scene files can name them.
namespace Engine {

void RegisterTextComponents();

}  // namespace Engine
