#pragma once
// The data directory on IndexedDB: loaded once before the runtime opens anything in it, and
// written back after every frame that changed a file in it (a settings or record database
// commit, an atomic file write), so a completed write survives a reload or a closed tab.
namespace engine::web {

/// End of a frame: starts writing the directory back if a file under it changed.
void persistIfChanged();

}  // namespace engine::web
