#pragma once
// Opens the SDL_mixer device on first use rather than at start: the runtime is built before
// the window, and a run that finds no display should say only that.
#include <memory>

#include "engine/Audio.h"
#include "engine/backend/Sdl.h"

namespace engine::sdl {

class LazyAudioDevice : public AudioDevice {
public:
    void preload(const std::string& path) override { device().preload(path); }
    void playEffect(const std::string& path) override { device().playEffect(path); }
    void stopAllEffects() override { device().stopAllEffects(); }
    void playMusic(const std::string& path, bool loop) override { device().playMusic(path, loop); }
    void stopMusic() override { device().stopMusic(); }
    bool isMusicPlaying() const override { return device().isMusicPlaying(); }

private:
    AudioDevice& device() const {
        if (!device_) device_ = makeSdlAudioDevice();
        return *device_;
    }
    mutable std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine::sdl
