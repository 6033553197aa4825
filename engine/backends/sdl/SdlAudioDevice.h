#pragma once
// Sound through SDL_mixer: effects as chunks cached by path and played on free channels,
// one music stream. They are mixed in float, so their sum may pass full scale without
// wrapping, and a peak limiter brings it under full scale before it reaches the device. Without an audio device every call is a silent no-op that keeps the
// music state, so the game behaves the same.
#include <map>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "PeakLimiter.h"
#include "engine/Audio.h"

namespace engine::sdl {

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void preload(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void stopAllEffects() override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;

    /// True when sound reaches a real device (not silent, not SDL's dummy driver).
    bool audible() const { return open_ && !dummyDriver_; }
    /// Effects playing right now.
    int playingEffects() const;

private:
    Mix_Chunk* chunk(const std::string& path);
    void freeMusic();

    bool open_ = false;
    bool dummyDriver_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be decoded
    Mix_Music* music_ = nullptr;
    bool silentMusic_ = false;  // what isMusicPlaying says without a device
    std::unique_ptr<PeakLimiter> limiter_;  // runs on SDL's audio thread only
};

}  // namespace engine::sdl
