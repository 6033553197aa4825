// What the speaker gets: the real piano in a window on a virtual X display, with SDL's disk
// audio driver writing the mixed output to a file. A glissando over the menu music, rapid
// button clicks over it and a spoken prompt over it are read back from that file.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "VirtualDisplay.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/backend/Sdl.h"
#include "games/instruments/GameSence305Gq.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 800, kHeight = 480;
// |x| at or above this is full scale: a clipped or wrapped sample.
constexpr float kFullScale = 32700.f / 32768.f;

// The mixed output as the device received it, in seconds of stereo frames.
struct Recording {
    int rate = 0, channels = 0;
    std::vector<float> samples;  // interleaved

    size_t frameAt(double seconds) const { return std::min(size_t(seconds * rate), samples.size() / size_t(channels)); }
    int fullScaleBetween(double from, double to) const {
        int n = 0;
        for (size_t i = frameAt(from) * size_t(channels); i < frameAt(to) * size_t(channels); ++i)
            n += std::fabs(samples[i]) >= kFullScale;
        return n;
    }
    double rmsBetween(double from, double to) const {
        double sum = 0;
        const size_t a = frameAt(from) * size_t(channels), b = frameAt(to) * size_t(channels);
        for (size_t i = a; i < b; ++i) sum += double(samples[i]) * samples[i];
        return b > a ? std::sqrt(sum / double(b - a)) : 0;
    }
};

Recording readRaw(const std::string& path, int rate, Uint16 format, int channels) {
    Recording r{rate, channels, {}};
    std::ifstream f(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (format == AUDIO_F32SYS) {
        r.samples.resize(bytes.size() / sizeof(float));
        std::memcpy(r.samples.data(), bytes.data(), r.samples.size() * sizeof(float));
    } else if (format == AUDIO_S16SYS) {
        std::vector<int16_t> s(bytes.size() / sizeof(int16_t));
        std::memcpy(s.data(), bytes.data(), s.size() * sizeof(int16_t));
        for (int16_t v : s) r.samples.push_back(float(v) / 32768.f);
    }
    return r;
}

void pushMouse(Uint32 type, float xPercent, float yPercentFromBottom) {
    SDL_Event e{};
    e.type = type;
    const int x = int(kWidth * xPercent / 100), y = int(kHeight * (1 - yPercentFromBottom / 100));
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y, e.button.clicks = 1;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

// The piano with the menu music started over it; `onFrame` runs every frame.
class PianoOverMusic : public engine::Application {
public:
    std::function<void(uint64_t frame)> onFrame;
    bool applicationDidFinishLaunching() override {
        engine::director().setAnimationInterval(0.025);
        auto scene = GameSence305Gq::createScene(1);
        scene->scheduleUpdate([this](float) { onFrame(engine::director().frameCount()); });
        engine::director().runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(SoundMix, GlissandoClicksAndPromptOverTheMusicNeverReachFullScale) {
    if (!fs::exists(fs::path(PLAYROOM_ASSETS) / "bgmusic_menu.mp3")) GTEST_SKIP() << "no asset pack";
    if (!sdltest::VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    sdltest::VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    // Its own folder: other checkouts may run this test at the same time.
    const fs::path dir = fs::temp_directory_path() / ("playroom_sound_mix_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string raw = (dir / "out.raw").string();
    setenv("DISPLAY", display.name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);

    engine::RuntimeConfig config;
    config.width = kWidth, config.height = kHeight;
    config.assetsDir = PLAYROOM_ASSETS;
    config.dataDir = dir.string();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Engine frames, 40 a second. Where each part starts in the output is read from the file's
    // length at that frame: the audio thread keeps its own pace, not the frames'.
    constexpr int kMusic = 1, kGlissando = 40, kClicks = 120, kClicksEnd = 200, kPrompt = 240, kEnd = 400;
    std::uintmax_t at[kEnd + 1] = {};
    {
        engine::Runtime rt(config, engine::makeSdlBackend());
        PianoOverMusic app;
        app.onFrame = [&](uint64_t frame) {
            std::error_code ignored;
            at[std::min<uint64_t>(frame, kEnd)] = fs::file_size(raw, ignored);
            if (frame == kMusic) {
                engine::audio().playBackgroundMusic("bgmusic_menu.mp3", true);  // opens the device
                Mix_QuerySpec(&rate, &format, &channels);
            }
            // Two sweeps across the eight keys, left to right and back, at a finger's speed.
            constexpr int kSteps = 12;
            if (frame >= kGlissando && frame <= kGlissando + 2 * kSteps + 2) {
                const int step = int(frame) - kGlissando;
                const float x = step <= kSteps ? 3 + 94.f * float(step) / kSteps : 97 - 94.f * float(step - kSteps) / kSteps;
                pushMouse(step == 0 ? SDL_MOUSEBUTTONDOWN : step == 2 * kSteps + 2 ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION,
                          std::clamp(x, 3.f, 97.f), 15);
            }
            // A button click every other frame, as fast as a child can drum on a button.
            if (frame >= kClicks && frame < kClicksEnd && frame % 2 == 0) engine::audio().playEffect("ef_btn.mp3");
            if (frame == kPrompt) engine::audio().playEffect("game582_ask1.mp3");
            if (frame == kEnd) engine::director().end();
        };
        ASSERT_EQ(rt.backend().run(rt, app), 0);
        const auto& played = rt.audio().playedEffects();
        EXPECT_GE(std::count_if(played.begin(), played.end(),
                                [](const std::string& s) { return s.rfind("game305_", 0) == 0; }), 14)
            << "the glissando missed keys";
    }
    ASSERT_GT(rate, 0) << "no audio device opened";
    const Recording r = readRaw(raw, rate, format, channels);
    const size_t sampleBytes = format == AUDIO_F32SYS ? sizeof(float) : sizeof(int16_t);
    auto second = [&](int frame) { return double(at[frame]) / double(sampleBytes * size_t(channels * rate)); };
    ASSERT_GT(second(kEnd), second(kPrompt) + 1.5) << "the disk driver wrote too little";

    const double music0 = second(kMusic) + 0.2, gliss0 = second(kGlissando), clicks0 = second(kClicks);
    const double prompt0 = second(kPrompt);
    const int gliss = r.fullScaleBetween(gliss0, gliss0 + 1.5), clicks = r.fullScaleBetween(clicks0, second(kClicksEnd));
    const int all = r.fullScaleBetween(0, 1e9);
    EXPECT_EQ(gliss, 0) << "full-scale samples in the glissando";
    EXPECT_EQ(clicks, 0) << "full-scale samples under the clicks";
    EXPECT_EQ(all, 0) << "full-scale samples in the whole run";
    // The limiter holds the peaks, not the level: the glissando stays loud, and the prompt
    // stands well above the music alone.
    const double music = r.rmsBetween(music0, gliss0 - 0.1), glissando = r.rmsBetween(gliss0 + 0.2, gliss0 + 1.0);
    const double prompt = r.rmsBetween(prompt0 + 0.3, prompt0 + 1.5);
    EXPECT_GT(glissando, 2 * music);
    EXPECT_GT(20 * std::log10(prompt / music), 6.0) << "prompt " << prompt << " over music " << music;
    std::printf("full-scale samples: glissando %d, clicks %d, whole run %d; RMS music %.3f, glissando %.3f, prompt "
                "over music %.3f\n", gliss, clicks, all, music, glissando, prompt);
    fs::remove_all(dir);
}

}  // namespace
