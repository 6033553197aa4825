#pragma once
// The browser backend (WebAssembly): the page's animation frames drive fixed-step frames,
// background jobs run on the main thread, the data directory is kept in IndexedDB, URLs open
// in a new tab. Only the web program includes this.
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"

namespace engine {

/// Mounts the writable directory `dir` on the browser's IndexedDB and loads what an earlier
/// visit stored there; `ready` runs when it is loaded (`ok` false: read failed, it is empty).
/// Call before building the runtime, which opens the settings file in it.
void loadBrowserStorage(const std::string& dir, std::function<void(bool ok)> ready);

std::unique_ptr<Backend> makeWebBackend();

}  // namespace engine
