#include "Engine/Platform/Web/BrowserTab.h"

#include <emscripten.h>

namespace Engine {
namespace {
EM_JS(int, salon_open_tab, (const char* url), {
    // With noopener the browser answers null even when the tab opened; only a thrown error is a refusal.
    try {
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});
}  // namespace

bool OpenInBrowserTab(const std::string& url) {
    return salon_open_tab(url.c_str()) != 0;
}

}  // namespace Engine
