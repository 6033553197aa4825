#include "BrowserStorage.h"

#include <emscripten.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/backend/Web.h"

namespace engine::web {

namespace {

std::function<void(bool)> whenLoaded;

// Mounts IDBFS at the directory, reads it in, and marks it changed on every write, size
// change, rename, removal or new folder under it (the file system's own calls, which every
// C library call ends in). Writes back never run two at once: one asked for meanwhile follows.
//
// A write-back is asynchronous, and a tab closed during one loses it. So each write-back first
// copies the files changed since the last finished one into a journal in localStorage, which is
// written at once; a finished write-back drops the copies it covered. At load the journal's
// files are newer than IndexedDB's and are written over them, the program's own files only.
EM_JS(void, js_mount_storage, (const char* dirPtr, const char* keptPtr), {
    let dir = UTF8ToString(dirPtr);
    while (dir.length > 1 && dir.endsWith("/")) dir = dir.slice(0, -1);
    const state = Module.playroomStorage = {
        dir, changed: false, syncing: false, again: false,
        touched: new Set(), journal: new Map(), generation: 0, journalFailed: false, writeFailing: false,
    };
    const journalKey = "playroom-storage-journal";
    const kept = new Set();
    UTF8ToString(keptPtr).split("\n").filter((name) => name !== "").forEach((name) => {
        ["", "-wal", "-shm", "-journal"].forEach((side) => kept.add(dir + "/" + name + side));
    });

    // IDBFS opens its database at one fixed version and makes its store only on an upgrade to
    // that version, so a database left at a later version or without the store (another
    // version of the page, the browser's tools) would fail every read and write. This opener
    // takes the database at the version it has and, when the store or its index is missing,
    // opens it one version up to make them. It lets go of its connection when another page asks
    // for an upgrade or a deletion, which would wait for it otherwise, and opens it again for
    // the next write-back.
    const storeName = IDBFS.DB_STORE_NAME;
    let connection = null;
    const hasStore = (db) => {
        if (!db.objectStoreNames.contains(storeName)) return false;
        return db.transaction(storeName).objectStore(storeName).indexNames.contains("timestamp");
    };
    IDBFS.getDB = (name, callback) => {
        if (connection) return callback(null, connection);
        const open = (version) => {
            let request;
            try {
                request = version ? IDBFS.indexedDB().open(name, version) : IDBFS.indexedDB().open(name);
            } catch (error) {
                return callback(error);
            }
            request.onupgradeneeded = () => {
                const db = request.result;
                const store = db.objectStoreNames.contains(storeName) ? request.transaction.objectStore(storeName) : db.createObjectStore(storeName);
                if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
            };
            request.onsuccess = () => {
                const db = request.result;
                let usable;
                try {
                    usable = hasStore(db);
                } catch (error) {
                    db.close();
                    return callback(error);
                }
                if (!usable) {
                    db.close();
                    if (version) return callback(new Error("IndexedDB did not make the file store"));
                    console.warn("playroom: the IndexedDB database lacks its file store or index; making them again");
                    return open(db.version + 1);
                }
                db.onversionchange = () => {
                    db.close();
                    if (connection === db) connection = null;
                };
                connection = db;
                callback(null, db);
            };
            request.onerror = (event) => {
                event.preventDefault();
                callback(request.error || new Error("IndexedDB refused to open"));
            };
        };
        open(0);
    };

    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
    const under = (path) => typeof path === "string" && (path === dir || path.startsWith(dir + "/"));
    const mark = (path) => {
        if (!under(path)) return;
        state.changed = true;
        state.touched.add(path);
    };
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

    const toBase64 = (bytes) => {
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
    };
    const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    // A file's bytes as base64, or null when no file is there (folders are made as files need them).
    const contentOf = (path) => {
        const found = FS.analyzePath(path);
        return found.exists && FS.isFile(found.object.mode) ? toBase64(FS.readFile(path)) : null;
    };
    const saveJournal = () => {
        try {
            if (state.journal.size === 0) { localStorage.removeItem(journalKey); return; }
            const files = {};
            state.journal.forEach((entry, path) => { files[path] = entry.data; });
            localStorage.setItem(journalKey, JSON.stringify({ dir, files }));
        } catch (error) {
            // An older journal left behind would later be written over newer files.
            try { localStorage.removeItem(journalKey); } catch (ignored) {}
            if (!state.journalFailed) console.warn("playroom: cannot keep the storage journal in localStorage; relying on IndexedDB alone: " + error);
            state.journalFailed = true;
        }
    };
    // Copies the files changed since the last call into the journal; returns its generation.
    state.writeJournal = () => {
        const generation = ++state.generation;
        state.touched.forEach((path) => state.journal.set(path, { data: contentOf(path), generation }));
        state.touched.clear();
        saveJournal();
        return generation;
    };
    state.persist = () => {
        const covered = state.writeJournal();
        state.changed = false;
        if (state.syncing) { state.again = true; return; }
        state.syncing = true;
        FS.syncfs(false, (error) => {
            state.syncing = false;
            // Said once until a write-back succeeds: without IndexedDB (a private window, no
            // room) every frame that stores something would say it again.
            if (error && !state.writeFailing) console.warn("playroom: cannot write the data directory to IndexedDB: " + error);
            state.writeFailing = !!error;
            if (!error) {
                state.journal.forEach((entry, path) => { if (entry.generation <= covered) state.journal.delete(path); });
                saveJournal();
            }
            if (Module.onPlayroomPersisted) Module.onPlayroomPersisted(!error);
            if (state.again) { state.again = false; state.persist(); }
        });
    };
    // Writes the journal's files over what IndexedDB gave; a damaged journal or entry is logged
    // and left out, and an entry for any other file (a journal someone edited) is dropped with
    // one line. What is left out goes from the journal, which is saved again.
    const replayJournal = () => {
        let saved;
        try {
            const text = localStorage.getItem(journalKey);
            if (text === null) return;
            saved = JSON.parse(text);
        } catch (error) {
            console.warn("playroom: ignoring the storage journal, it cannot be read: " + error);
            return;
        }
        if (!saved || typeof saved !== "object" || saved.dir !== dir || !saved.files || typeof saved.files !== "object") {
            console.warn("playroom: ignoring the storage journal, it is not one of this data directory");
            return;
        }
        const others = Object.keys(saved.files).filter((path) => !kept.has(path));
        if (others.length > 0) {
            console.warn("playroom: dropped " + others.length + " storage journal entries for files the game does not keep (" +
                         JSON.stringify(others[0]).slice(0, 200) + (others.length > 1 ? ", ..." : "") + ")");
        }
        Object.keys(saved.files).filter((path) => kept.has(path)).forEach((path) => {
            const data = saved.files[path];
            try {
                if (data === null) {
                    const found = FS.analyzePath(path);
                    if (found.exists && FS.isFile(found.object.mode)) FS.unlink(path);
                } else if (typeof data === "string") {
                    FS.writeFile(path, fromBase64(data));
                } else throw new Error("not a file's contents");
            } catch (error) {
                console.warn("playroom: ignoring a storage journal entry (" + JSON.stringify(path).slice(0, 200) + "): " + error);
            }
        });
    };
    // A last write back when the page goes away or out of sight.
    addEventListener("pagehide", () => { if (state.changed) state.persist(); });
    document.addEventListener("visibilitychange", () => { if (state.changed) state.persist(); });
    FS.syncfs(true, (error) => {
        state.changed = false;
        state.touched.clear();
        if (error) console.warn("playroom: cannot read the data directory from IndexedDB: " + error);
        replayJournal();
        if (state.changed) state.persist();
        else saveJournal();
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

void loadBrowserStorage(const std::string& dir, const std::vector<std::string>& files,
                        std::function<void(bool ok)> ready) {
    web::whenLoaded = std::move(ready);
    std::string names;
    for (const auto& name : files) names += (names.empty() ? "" : "\n") + name;
    web::js_mount_storage(dir.c_str(), names.c_str());
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void playroom_web_storage_loaded(int ok) {
    if (!ok) engine::logError("the saved data could not be read from the browser; starting without it");
    if (auto ready = std::move(engine::web::whenLoaded)) ready(ok != 0);
}
