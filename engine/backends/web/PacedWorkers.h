#pragma once
// Background jobs of the page, which has no threads: they run on the main thread in each
// frame's work phase after the first, at least one and then as many as fit in a few
// milliseconds, so a batch (the loading scene's 52 pictures) is spread over frames that are
// drawn and the scene shows its progress, as on the desktop, where they decode beside them.
#include <memory>

#include "engine/backend/Workers.h"

namespace engine::web {

std::unique_ptr<Workers> makePacedWorkers();

}  // namespace engine::web
