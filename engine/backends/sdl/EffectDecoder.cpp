#include "EffectDecoder.h"

#if !defined(__EMSCRIPTEN__)
#include <cerrno>
#include <cstdio>
#include <system_error>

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
bool isMpegAudio(const unsigned char* head) {
    return (head[0] == 'I' && head[1] == 'D' && head[2] == '3') || (head[0] == 0xFF && (head[1] & 0xE6) == 0xE2);
}

struct HandleCloser {
    void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};

// Converts `samples` in place; false (SDL_GetError says why) when SDL cannot.
bool convert(std::vector<Uint8>& samples, const MixFormat& from, const MixFormat& to) {
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, from.format, Uint8(from.channels), from.rate, to.format,
                                         Uint8(to.channels), to.rate);
    if (needed <= 0) return needed == 0;
    cvt.len = int(samples.size());
    samples.resize(samples.size() * size_t(cvt.len_mult));
    cvt.buf = samples.data();
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    samples.resize(size_t(cvt.len_cvt));
    return true;
}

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
    // The file's first format holds to its end, so one conversion serves it all.
    mpg123_format_none(mh.get());
    mpg123_format(mh.get(), rate, channels, encoding);
    std::vector<Uint8> samples;
    const auto frames = mpg123_length(mh.get());  // after the encoder's delay and padding are cut
    const size_t frameBytes = size_t(channels) * (encoding == MPG123_ENC_FLOAT_32 ? 4 : 2);
    constexpr size_t kBlock = 16384;
    if (frames > 0) samples.reserve(size_t(frames) * frameBytes + kBlock);
    for (;;) {
        const size_t at = samples.size();
        samples.resize(at + kBlock);
        size_t done = 0;
        const int result = mpg123_read(mh.get(), samples.data() + at, kBlock, &done);
        samples.resize(at + done);
        if (result == MPG123_DONE) break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) return {nullptr, mpg123_strerror(mh.get())};
    }
    if (samples.empty()) return {nullptr, "no audio data"};
    // Converted whole, as SDL_mixer converts a WAV file (an SDL_AudioStream fed large blocks
    // drops its resampler's last padding's worth of sound at the flush). Resampled before the
    // channels are added, so a mono effect is resampled once.
    const SDL_AudioFormat format = encoding == MPG123_ENC_FLOAT_32 ? AUDIO_F32SYS : AUDIO_S16SYS;
    if (!convert(samples, {int(rate), format, channels}, {mix.rate, mix.format, channels}) ||
        !convert(samples, {mix.rate, mix.format, channels}, mix))
        return {nullptr, SDL_GetError()};
    samples.shrink_to_fit();
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples.data(), Uint32(samples.size()));
    if (!chunk) return {nullptr, Mix_GetError()};
    return {std::make_unique<Effect>(chunk, std::move(samples)), {}};
}
#endif

}  // namespace

DecodedEffect decodeEffect(const std::string& path, const MixFormat& mix) {
#if !defined(__EMSCRIPTEN__)
    unsigned char head[3] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {nullptr, "cannot open: " + std::error_code(errno, std::generic_category()).message()};
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (n == sizeof head && isMpegAudio(head)) return decodeMpegAudio(path, mix);
#else
    (void)mix;
#endif
    return decodeWithMixer(path);
}

}  // namespace engine::sdl
