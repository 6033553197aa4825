#pragma once
// Decodes a sound effect whole, into the mixer's own format. SDL_mixer 2.6's Mix_LoadWAV holds
// the mixer's audio lock through the whole decode of anything but WAV, AIFF and VOC, which
// would stall the mix and every Mix_ call of the main thread while another thread decodes. So
// MPEG audio (the pack's effects) decodes here with libmpg123 and SDL's converter, which take
// no lock of the mixer's, and the samples are handed to SDL_mixer as they are. The web build
// has neither thread nor libmpg123 and decodes everything with Mix_LoadWAV.
#include <memory>
#include <string>
#include <vector>

#include <SDL_mixer.h>

namespace engine::sdl {

/// What the mixer plays: its rate, sample format and channels (Mix_QuerySpec).
struct MixFormat {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
};

/// A decoded effect: its chunk, and the samples it plays from when the chunk does not own them.
class Effect {
public:
    explicit Effect(Mix_Chunk* chunk, std::vector<Uint8> samples = {}) : samples_(std::move(samples)), chunk_(chunk) {}
    /// Halts the channels playing it before its samples go.
    ~Effect() { Mix_FreeChunk(chunk_); }
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    Mix_Chunk* chunk() const { return chunk_; }

private:
    std::vector<Uint8> samples_;
    Mix_Chunk* chunk_;
};

struct DecodedEffect {
    std::unique_ptr<Effect> effect;  // null when the file could not be decoded
    std::string error;               // why
};

/// Safe on any thread while the mixer is open.
DecodedEffect decodeEffect(const std::string& path, const MixFormat& mix);

}  // namespace engine::sdl
