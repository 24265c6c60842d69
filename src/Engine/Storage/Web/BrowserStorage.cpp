#include "Engine/Storage/Web/BrowserStorage.h"

#include <emscripten.h>

namespace Engine {
namespace {
EM_JS(void, salon_persist, (), {
    if (typeof IDBFS == "undefined") return;
    var state = Module.salonPersist || (Module.salonPersist = {running : false, again : false});
    var run = function() {
        state.running = true;
        FS.syncfs(
            false, function(error) {
                state.running = false;
                if (error)
                    console.warn("[warning] saved data: copy to the browser's storage failed: " + error);
                if (state.again) {
                    state.again = false;
                    run();
                }
            });
    };
    if (state.running)
        state.again = true;
    else
        run();
});
}  // namespace

void BrowserStorage::Persist() {
    salon_persist();
}

}  // namespace Engine
