#include "EffectDecoder.h"

#if !defined(__EMSCRIPTEN__)
#include <algorithm>
#include <cstdio>

#include <mpg123.h>
#endif

namespace engine::sdl {

namespace {

DecodedEffect decodeWithMixer(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return {nullptr, Mix_GetError()};
    return {std::make_unique<Effect>(chunk), {}};
}

#if !defined(__EMSCRIPTEN__)
// As SDL_mixer tells MPEG audio from the first bytes: an ID3 tag or a frame's sync word.
bool startsAsMpegAudio(const std::string& path) {
    unsigned char head[3] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (n < sizeof head) return false;
    return (head[0] == 'I' && head[1] == 'D' && head[2] == '3') || (head[0] == 0xFF && (head[1] & 0xE6) == 0xE2);
}

struct HandleCloser {
    void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};
struct StreamCloser {
    void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

DecodedEffect decodeMpegAudio(const std::string& path, const MixFormat& mix) {
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> mh(mpg123_new(nullptr, &error));
    if (!mh) return {nullptr, mpg123_plain_strerror(error)};
    // Problems come back as codes and are logged once by the caller, not printed by the library.
    mpg123_param(mh.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(mh.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32 | MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_open(mh.get(), path.c_str()) != MPG123_OK || mpg123_getformat(mh.get(), &rate, &channels, &encoding) != MPG123_OK)
        return {nullptr, mpg123_strerror(mh.get())};
    // The file's first format holds to its end, so one converter serves it all.
    mpg123_format_none(mh.get());
    mpg123_format(mh.get(), rate, channels, encoding);
    std::unique_ptr<SDL_AudioStream, StreamCloser> stream(
        SDL_NewAudioStream(encoding == MPG123_ENC_FLOAT_32 ? AUDIO_F32SYS : AUDIO_S16SYS, Uint8(channels), int(rate),
                           mix.format, Uint8(mix.channels), mix.rate));
    if (!stream) return {nullptr, SDL_GetError()};
    std::vector<unsigned char> block(16384);
    for (;;) {
        size_t done = 0;
        const int result = mpg123_read(mh.get(), block.data(), block.size(), &done);
        if (done > 0 && SDL_AudioStreamPut(stream.get(), block.data(), int(done)) != 0) return {nullptr, SDL_GetError()};
        if (result == MPG123_DONE) break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) return {nullptr, mpg123_strerror(mh.get())};
    }
    mpg123_close(mh.get());
    SDL_AudioStreamFlush(stream.get());
    std::vector<Uint8> samples(size_t(std::max(0, SDL_AudioStreamAvailable(stream.get()))));
    const int got = samples.empty() ? 0 : SDL_AudioStreamGet(stream.get(), samples.data(), int(samples.size()));
    if (got <= 0) return {nullptr, "no audio data"};
    samples.resize(size_t(got));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples.data(), Uint32(samples.size()));
    if (!chunk) return {nullptr, Mix_GetError()};
    return {std::make_unique<Effect>(chunk, std::move(samples)), {}};
}
#endif

}  // namespace

DecodedEffect decodeEffect(const std::string& path, const MixFormat& mix) {
#if !defined(__EMSCRIPTEN__)
    if (startsAsMpegAudio(path)) return decodeMpegAudio(path, mix);
#else
    (void)mix;
#endif
    return decodeWithMixer(path);
}

}  // namespace engine::sdl
