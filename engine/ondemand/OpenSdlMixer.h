#pragma once
// Loads SDL_mixer and its chain of libraries ahead of the first sound, on the calling thread.

namespace engine::ondemand {

void openSdlMixer();

}  // namespace engine::ondemand
