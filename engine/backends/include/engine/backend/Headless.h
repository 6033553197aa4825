#pragma once
// The headless backend: virtual clock, sound recorded rather than played, no window (frames
// are drawn in software only for screenshots), URLs recorded rather than opened.
#include <memory>

#include "engine/backend/Backend.h"

namespace engine {

std::unique_ptr<Backend> makeHeadlessBackend();

}  // namespace engine
