#pragma once
// The two pictures of the art: every sprite with its path, and the animals wearing their first hairdos.
#include <string>

namespace ArtSheet {

// Both answer false (having said why on stderr) when nothing could be drawn or the file not written.
bool WriteContactSheet(const std::string& outFile);
bool WriteAnimalPreview(const std::string& outFile);

}  // namespace ArtSheet
