#pragma once
// The web build's saved data: the page mounts the data folder on the browser's IndexedDB (Emscripten's
// IDBFS) and fills it from there before the game starts. Writes land in memory first; Persist copies the
// folder to IndexedDB, and is called after every save of the store and every file the SDK writes, so a
// closed tab loses nothing that was saved. A copy asked for while one runs follows it; a failed copy is
// logged and the next save tries again.
namespace Engine {

class BrowserStorage {
public:
    BrowserStorage() = delete;
    static void Persist();
};

}  // namespace Engine
