#pragma once
// The SDL2 desktop backend: window, renderer, event pump, software screenshots, SDL_mixer.
// Only runners include this; scenes never do.
#include <memory>

#include "engine/Audio.h"
#include "engine/backend/Backend.h"
#include "engine/backend/VideoBackend.h"

namespace engine {

/// The desktop backend: a window paced on the wall clock, SDL_mixer, the system browser.
std::unique_ptr<Backend> makeSdlBackend();

/// Window + SDL_Renderer backend. renderOffscreen() and writePng() work without a display.
std::unique_ptr<VideoBackend> makeSdlVideo();

/// SDL_mixer output. Without a usable audio device it plays nothing and says so once.
std::unique_ptr<AudioDevice> makeSdlAudioDevice();

}  // namespace engine
