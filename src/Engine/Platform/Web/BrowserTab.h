#pragma once
// The web build's URL opener: the URL opens in a new browser tab, with no link back to the game's page
// (noopener), so the opened page cannot steer the game's. The browser allows it shortly after a tap, which
// is when the game opens links. Answers false when the browser refused (a pop-up blocker).
#include <string>

namespace Engine {

bool OpenInBrowserTab(const std::string& url);

}  // namespace Engine
