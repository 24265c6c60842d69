#pragma once
// A character's seated pieces take memory only while it is the one chosen. Their pictures load without
// being decoded (Texture2D::DecodeOnDemand), are decoded ahead on threads of their own when its menu icon
// is tapped, so that they are ready by the seating, and are let go (Graphics::Unload: pixels, GPU and
// sized copies) when another character is chosen. The menu icons stay loaded. A piece drawn while let go
// (nothing does) would only read its file again.
namespace CharacterArt {

// Before the game scene loads: the pieces of every character (not the icons) load on demand.
void DecodeOnDemand();
// Character `id` is chosen: its pieces are decoded ahead and the previous character's are let go.
void Choose(int id);
// The character whose pieces are held, -1 before the first choice.
int chosen();

}  // namespace CharacterArt
