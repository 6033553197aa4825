#include "BrowserStorage.h"

#include <emscripten.h>

#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/backend/Web.h"

namespace engine::web {

namespace {

std::function<void(bool)> whenLoaded;

// Mounts IDBFS at the directory, reads it in, and marks it changed on every write, size
// change, rename, removal or new folder under it (the file system's own calls, which every
// C library call ends in). Writes back never run two at once: one asked for meanwhile follows.
EM_JS(void, js_mount_storage, (const char* dirPtr), {
    let dir = UTF8ToString(dirPtr);
    while (dir.length > 1 && dir.endsWith("/")) dir = dir.slice(0, -1);
    const state = Module.playroomStorage = { dir, changed: false, syncing: false, again: false };
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
    const under = (path) => typeof path === "string" && (path === dir || path.startsWith(dir + "/"));
    const mark = (path) => { if (under(path)) state.changed = true; };
    const watch = (name, pathsOf) => {
        const original = FS[name];
        FS[name] = function (...args) {
            const result = original.apply(this, args);
            pathsOf(...args).forEach(mark);
            return result;
        };
    };
    watch("write", (stream) => [stream.path]);
    watch("truncate", (path) => [path]);
    watch("ftruncate", (fd) => { const stream = FS.getStream(fd); return stream ? [stream.path] : []; });
    watch("rename", (from, to) => [from, to]);
    watch("unlink", (path) => [path]);
    watch("rmdir", (path) => [path]);
    watch("mkdir", (path) => [path]);
    state.persist = () => {
        if (state.syncing) { state.again = true; return; }
        state.syncing = true;
        state.changed = false;
        FS.syncfs(false, (error) => {
            state.syncing = false;
            if (error) console.warn("playroom: cannot write the data directory to IndexedDB: " + error);
            if (Module.onPlayroomPersisted) Module.onPlayroomPersisted(!error);
            if (state.again) { state.again = false; state.persist(); }
        });
    };
    // A last write back when the page goes away or out of sight.
    addEventListener("pagehide", () => { if (state.changed) state.persist(); });
    document.addEventListener("visibilitychange", () => { if (state.changed) state.persist(); });
    FS.syncfs(true, (error) => {
        state.changed = false;
        if (error) console.warn("playroom: cannot read the data directory from IndexedDB: " + error);
        Module._playroom_web_storage_loaded(error ? 0 : 1);
    });
});

EM_JS(void, js_persist_if_changed, (), {
    const state = Module.playroomStorage;
    if (state && state.changed) state.persist();
});

}  // namespace

void persistIfChanged() { js_persist_if_changed(); }

}  // namespace engine::web

namespace engine {

void loadBrowserStorage(const std::string& dir, std::function<void(bool ok)> ready) {
    web::whenLoaded = std::move(ready);
    web::js_mount_storage(dir.c_str());
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void playroom_web_storage_loaded(int ok) {
    if (!ok) engine::logError("the saved data could not be read from the browser; starting without it");
    if (auto ready = std::move(engine::web::whenLoaded)) ready(ok != 0);
}
