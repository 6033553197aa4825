#pragma once
// The page's sound: Web Audio, with the browser decoding each file off the main thread.
#include <memory>

#include "engine/Audio.h"

namespace engine::web {

std::unique_ptr<AudioDevice> makeWebAudioDevice();

}  // namespace engine::web
