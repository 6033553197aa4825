#pragma once
// The browser backend (WebAssembly): the page's animation frames drive fixed-step frames,
// background jobs run on the main thread, the data directory is kept in IndexedDB, URLs open
// in a new tab. Only the web program includes this.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

/// Mounts the writable directory `dir` on the browser's IndexedDB and loads what an earlier
/// visit stored there; `ready` runs when it is loaded (`ok` false: read failed, it is empty).
/// `files` names the program's own files in it (each with SQLite's "-wal", "-shm" and
/// "-journal" beside it): the only ones a visit closed mid write-back brings back.
/// Call before building the runtime, which opens the settings file in it.
void loadBrowserStorage(const std::string& dir, const std::vector<std::string>& files,
                        std::function<void(bool ok)> ready);

/// Fetches the fallback fonts (CJK, symbols) that the page serves beside its first package, at
/// most once; `ready` (may be empty) runs when they are in (`ok` false: they could not be
/// fetched, and characters only they have are missing, as on a desktop without them). The
/// backend starts the fetch when a text box first takes the keyboard and holds typed text
/// meanwhile; a program whose first scenes show texts in another language waits for them
/// before it starts.
void loadFallbackFonts(std::function<void(bool ok)> ready);

std::unique_ptr<Backend> makeWebBackend();

}  // namespace engine
