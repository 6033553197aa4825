#pragma once
// Sound through SDL_mixer: effects decoded once and played on free channels, one music stream.
// They are mixed in float, so their sum may pass full scale without wrapping, and a peak
// limiter brings it under full scale before it reaches the device. Without an audio device
// every call is a silent no-op that keeps the music state, so the game behaves the same.
//
// Effects decode on a thread of the device, never inside the main thread's frame: a preload
// queues the decode, and a play of an effect not decoded yet waits for it and starts as soon
// as it lands (a stop in between cancels it). Once decoded, a play starts at once. The web
// build has no threads and decodes on first use, on the calling thread. Decoded effects are
// large (float stereo at the mix rate, ~350 KB a second), so past a budget the least recently
// asked-for ones that are not playing are dropped, and decode again when next asked for.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "EffectDecoder.h"
#include "PeakLimiter.h"
#include "engine/Audio.h"

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define PLAYROOM_AUDIO_DECODE_THREAD 1
#include <thread>

#include "engine/backend/WaitQueue.h"
#endif

namespace engine::sdl {

class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(size_t effectBudgetBytes = size_t(16) << 20);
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
    /// Effects asked for whose decode has not landed yet.
    int decodesWaiting() const;
    /// Bytes of the decoded effects kept.
    size_t effectBytes() const;

private:
    // An effect asked for: waiting for its decode, decoded, or not decodable.
    struct Slot {
        std::unique_ptr<Effect> effect;
        bool failed = false;
        int waitingPlays = 0;  // plays asked for before the decode landed
        uint64_t lastAsked = 0;
    };

    void request(const std::string& path, bool play);
    void land(const std::string& path, DecodedEffect decoded);
    void keepWithinBudget(const std::string& landed);
    void freeMusic();

    bool open_ = false;
    bool dummyDriver_ = false;
    MixFormat mix_;
    mutable std::mutex effectsMutex_;  // the decoding thread lands its effects under it
    std::map<std::string, Slot> effects_;
    const size_t effectBudgetBytes_;
    uint64_t asks_ = 0;  // guarded by effectsMutex_
    Mix_Music* music_ = nullptr;
    bool silentMusic_ = false;  // what isMusicPlaying says without a device
    std::unique_ptr<PeakLimiter> limiter_;  // runs on SDL's audio thread only
#if PLAYROOM_AUDIO_DECODE_THREAD
    WaitQueue<std::string> decodes_;
    std::thread decoder_;
#endif
};

}  // namespace engine::sdl
