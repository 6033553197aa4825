// Every sound decodes through SDL_mixer, music loops for a while, and the instrument notes
// sound at their real pitches.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "AssetPack.h"
#include "games/hamster/Game663Tables.h"

using namespace assets_test;

namespace {

class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&rate_, &format, &channels_), 1);
        ASSERT_EQ(format, AUDIO_S16SYS);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// The decoded samples of a file, mixed down to mono.
    static std::vector<float> decode(const std::string& name) {
        Mix_Chunk* chunk = Mix_LoadWAV(packPath(name).c_str());
        EXPECT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        std::vector<float> mono;
        if (!chunk) return mono;
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        const size_t frames = chunk->alen / sizeof(int16_t) / size_t(channels_);
        mono.resize(frames);
        for (size_t i = 0; i < frames; ++i) {
            float sum = 0;
            for (int c = 0; c < channels_; ++c) sum += s[i * size_t(channels_) + size_t(c)];
            mono[i] = sum / float(channels_) / 32768.0f;
        }
        Mix_FreeChunk(chunk);
        return mono;
    }

    static int rate_, channels_;
};

int Sounds::rate_ = 0;
int Sounds::channels_ = 0;

float peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}

/// Loudness while a sound sounds: RMS over its 50 ms windows louder than 1 % of its peak.
double activeRms(const std::vector<float>& v, int rate) {
    const size_t n = std::max<size_t>(1, std::min(v.size(), size_t(rate) / 20));
    const double floor = 0.01 * peak(v);
    double sum = 0;
    size_t windows = 0;
    for (size_t at = 0; at + n <= v.size(); at += n) {
        double e = 0;
        for (size_t i = at; i < at + n; ++i) e += double(v[i]) * v[i];
        if ((e /= double(n)) > floor * floor) sum += e, ++windows;
    }
    return windows ? std::sqrt(sum / double(windows)) : 0;
}

double dB(double x) { return 20 * std::log10(x + 1e-12); }

/// Fundamental frequency by normalised autocorrelation of a window after the attack: the
/// shortest lag whose correlation comes close to the best one (so no octave-down errors).
double pitchOf(const std::vector<float>& v, int rate) {
    const size_t start = size_t(rate) / 20, length = size_t(rate) / 5;
    if (v.size() < start + length + size_t(rate) / 50) return 0;
    const int minLag = rate / 1500, maxLag = rate / 60;
    std::vector<double> r(size_t(maxLag) + 2, 0.0);
    double best = 0;
    for (int lag = minLag; lag <= maxLag + 1; ++lag) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = start; i < start + length; ++i) {
            xy += double(v[i]) * v[i + size_t(lag)];
            xx += double(v[i]) * v[i];
            yy += double(v[i + size_t(lag)]) * v[i + size_t(lag)];
        }
        r[size_t(lag)] = xy / std::sqrt(xx * yy + 1e-12);
        best = std::max(best, r[size_t(lag)]);
    }
    for (int lag = minLag + 1; lag <= maxLag; ++lag) {
        const double c = r[size_t(lag)];
        if (c >= 0.9 * best && c >= r[size_t(lag) - 1] && c >= r[size_t(lag) + 1]) {
            // parabolic interpolation around the peak
            const double a = r[size_t(lag) - 1], b = c, d = r[size_t(lag) + 1];
            const double shift = 0.5 * (a - d) / (a - 2 * b + d + 1e-12);
            return rate / (lag + shift);
        }
    }
    return 0;
}

}  // namespace

TEST_F(Sounds, EveryEffectPromptAndTuneDecodesAndIsAudible) {
    size_t count = 0;
    for (const char* kind : {"sound", "voice", "music"}) {
        for (const PackFile& f : filesOfKind(kind)) {
            const auto samples = decode(f.name);
            const double seconds = double(samples.size()) / rate_;
            EXPECT_GT(seconds, 0.05) << f.name;
            EXPECT_LT(seconds, 30.0) << f.name;
            EXPECT_GT(peak(samples), 0.1f) << f.name << " is nearly silent";
            ++count;
        }
    }
    EXPECT_GT(count, 80u);
}

TEST_F(Sounds, BackgroundMusicLoadsAsMusicOfSomeSeconds) {
    const auto tunes = filesOfKind("music");
    EXPECT_EQ(tunes.size(), 7u);
    for (const PackFile& f : tunes) {
        Mix_Music* music = Mix_LoadMUS(packPath(f.name).c_str());
        ASSERT_NE(music, nullptr) << f.name << ": " << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3) << f.name;
        EXPECT_GT(Mix_MusicDuration(music), 4.0) << f.name;
        Mix_FreeMusic(music);
    }
}

// The loop is seamless in the samples: the tune's last moment runs on into its first, so the
// two ends have about the same loudness (no fade to silence and no jump).
TEST_F(Sounds, MusicEndsAsLoudAsItStarts) {
    for (const PackFile& f : filesOfKind("music")) {
        const auto v = decode(f.name);
        ASSERT_GT(v.size(), size_t(rate_));
        auto rms = [&](size_t from) {
            double sum = 0;
            const size_t n = size_t(rate_) / 5;
            for (size_t i = from; i < from + n; ++i) sum += double(v[i]) * v[i];
            return std::sqrt(sum / double(n));
        };
        const double head = rms(size_t(rate_) / 10), tail = rms(v.size() - size_t(rate_) / 2);
        EXPECT_GT(tail, 0.25 * head) << f.name;
        EXPECT_GT(head, 0.25 * tail) << f.name;
    }
}

TEST_F(Sounds, InstrumentNotesHaveTheirPitches) {
    struct Note {
        std::string file;
        double hz;
    };
    const double c4 = 261.63, d4 = 293.66, e4 = 329.63, f4 = 349.23, g4 = 392.00, a4 = 440.00,
                 b4 = 493.88;
    std::vector<Note> notes;
    const double scale[] = {c4, d4, e4, f4, g4, a4, b4, 2 * c4};
    for (int i = 0; i < 8; ++i) {
        notes.push_back({"game305_" + std::to_string(i + 1) + ".mp3", scale[i]});        // piano C4..C5
        notes.push_back({"game305_muqin_" + std::to_string(i + 1) + ".mp3", 2 * scale[i]});  // xylophone C5..C6
    }
    // Guitar strings by tag, bottom string (tag 1) first: E4 B3 G3 D3 A2 E2.
    const double guitar[] = {e4, b4 / 2, g4 / 2, d4 / 2, a4 / 4, e4 / 4};
    for (int i = 0; i < 6; ++i) notes.push_back({"game305_jita_" + std::to_string(i + 1) + ".mp3", guitar[i]});
    for (const Note& n : notes) {
        const double hz = pitchOf(decode(n.file), rate_);
        EXPECT_NEAR(std::log2(hz / n.hz) * 12, 0.0, 0.35) << n.file << " sounds at " << hz << " Hz, want " << n.hz;
    }
}

// Music under everything, prompts well above it, and a music peak with an effect or prompt
// peak on top still within full scale.
TEST_F(Sounds, FollowTheLoudnessPlan) {
    struct Level {
        double rms = 0;
        float peak = 0;
    };
    std::map<std::string, std::vector<std::pair<std::string, Level>>> byKind;
    for (const char* kind : {"sound", "voice", "music"})
        for (const PackFile& f : filesOfKind(kind)) {
            const auto v = decode(f.name);
            byKind[kind].push_back({f.name, {activeRms(v, rate_), peak(v)}});
        }
    double loudestMusic = 0;
    float musicPeak = 0, otherPeak = 0;
    for (const auto& [name, l] : byKind["music"]) {
        EXPECT_GT(dB(l.rms), -32) << name;
        EXPECT_LT(dB(l.rms), -27) << name;
        loudestMusic = std::max(loudestMusic, l.rms);
        musicPeak = std::max(musicPeak, l.peak);
    }
    for (const auto& [name, l] : byKind["voice"]) {
        EXPECT_GT(dB(l.rms) - dB(loudestMusic), 9.0) << name << " is not clear above the music";
        otherPeak = std::max(otherPeak, l.peak);
    }
    for (const auto& [name, l] : byKind["sound"]) {
        EXPECT_GT(dB(l.rms) - dB(loudestMusic), 5.0) << name << " is lost under the music";
        EXPECT_LT(dB(l.rms), -17) << name << " is louder than the plan";
        otherPeak = std::max(otherPeak, l.peak);
    }
    EXPECT_LE(musicPeak + otherPeak, 1.0f) << "music " << musicPeak << " + effect or prompt " << otherPeak;
}

// A child taps at once, and the start touch stops every effect: the balloon prompts are short.
// The hamster scene's general prompt is over before the level's own starts (at 1.4 s).
TEST_F(Sounds, PromptsAreOverBeforeTheyAreCutOrOverlap) {
    auto seconds = [&](const std::string& name) { return double(decode(name).size()) / rate_; };
    // the English prompts, and the Mandarin ones where a speech synthesiser made them
    std::vector<std::string> languages = {""};
    if (manifest().at("speech").get<bool>()) languages.push_back("zh-Hans/");
    for (const std::string& language : languages) {
        EXPECT_LT(seconds(language + "game663_ask.mp3"), 1.4) << language;
        // No hamster comes up before the level's prompt has named the target.
        for (int level = 1; level <= game663::kLevelCount; ++level) {
            const std::string name = language + "game663_" + std::to_string(level) + ".mp3";
            EXPECT_LT(seconds(name), (game663::kTargetNamedTick - game663::kVoiceTick) / 10.0) << name;
        }
        for (int n = 1; n <= 16; ++n) {
            const std::string name = language + "game582_ask" + std::to_string(n) + ".mp3";
            EXPECT_LT(seconds(name), 4.0) << name;
        }
    }
}
