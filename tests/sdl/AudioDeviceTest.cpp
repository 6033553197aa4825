// The SDL_mixer device on SDL's dummy audio driver (real mixing, no speaker) and with no
// usable device at all.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/RuntimeTestSupport.h"
#include "engine/backends/sdl/SdlAudioDevice.h"

namespace fs = std::filesystem;
using engine::sdl::SdlAudioDevice;

namespace {

// A mono 16-bit WAV tone of `seconds`, written under a name of our choosing: the asset pack
// names every sound ".mp3" whatever its content.
// A folder of this process's own, so suites running side by side never share a file.
const std::string& scratch() {
    static const enginetest::TempDir dir;
    return dir.path();
}

std::string writeTone(const std::string& name, double seconds) {
    const int rate = 22050, n = int(rate * seconds);
    std::vector<int16_t> samples(n);
    for (int i = 0; i < n; ++i) samples[i] = int16_t(8000 * std::sin(i * 2 * 3.14159 * 440 / rate));
    const auto path = scratch() + "/" + name;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = uint32_t(n * 2);
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1);
    u32(rate), u32(rate * 2), u16(2), u16(16), f.write("data", 4), u32(bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
    return path;
}

// How long a decode may take to land before a test gives up on it (a loaded machine, ASan).
constexpr std::chrono::milliseconds kDecodeDeadline{10000};

template <class Pred>
bool within(std::chrono::milliseconds limit, Pred pred) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(SdlAudioDevice, MixesEffectsAndMusicOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string effect = writeTone("playroom_effect.mp3", 1.0);
    const std::string music = writeTone("playroom_music.mp3", 0.1);
    testing::internal::CaptureStderr();
    {
        SdlAudioDevice device;
        EXPECT_FALSE(device.audible());
        device.preload(effect);
        device.playEffect(effect);
        device.playEffect(effect);
        EXPECT_TRUE(within(kDecodeDeadline, [&] { return device.playingEffects() == 2; }))
            << device.playingEffects() << " effects playing";
        device.stopAllEffects();
        EXPECT_EQ(device.playingEffects(), 0);

        device.playMusic(music, true);
        EXPECT_TRUE(device.isMusicPlaying());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // three times its length
        EXPECT_TRUE(device.isMusicPlaying()) << "looped music stopped";
        device.stopMusic();
        EXPECT_FALSE(device.isMusicPlaying());

        device.playMusic(music, false);
        EXPECT_TRUE(device.isMusicPlaying());
        EXPECT_TRUE(within(std::chrono::milliseconds(3000), [&] { return !device.isMusicPlaying(); }))
            << "music played once did not end";
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("runs silently"), std::string::npos) << err;
    fs::remove(effect);
    fs::remove(music);
}

TEST(SdlAudioDevice, PlaysTheAssetPackSounds) {
    const fs::path effect = fs::path(PLAYROOM_ASSETS) / "ef_btn.mp3";
    const fs::path music = fs::path(PLAYROOM_ASSETS) / "bgmusic_menu.mp3";
    if (!fs::exists(effect) || !fs::exists(music)) GTEST_SKIP() << "no asset pack at " << PLAYROOM_ASSETS;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::internal::CaptureStderr();
    SdlAudioDevice device;
    device.playEffect(effect.string());
    EXPECT_TRUE(within(kDecodeDeadline, [&] { return device.playingEffects() == 1; })) << "the effect was never heard";
    device.playMusic(music.string(), true);
    EXPECT_TRUE(device.isMusicPlaying());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("warning"), std::string::npos) << err;
}

// The device decodes MPEG audio itself: every effect of the pack must come out as SDL_mixer's
// own decoder gives it, the same samples within rounding. SDL_mixer's may end up to the
// resampler's padding (1024 frames) early: its converter stream drops that at its flush.
TEST(SdlAudioDevice, DecodesEveryPackEffectAsSdlMixerDoes) {
    std::vector<fs::path> effects;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(PLAYROOM_ASSETS, ignored)) {
        if (entry.path().extension() == ".mp3" && entry.path().filename().string().find("bgmusic") == std::string::npos)
            effects.push_back(entry.path());
    }
    if (effects.empty()) GTEST_SKIP() << "no asset pack at " << PLAYROOM_ASSETS;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioDevice device;  // opens the mixer
    engine::sdl::MixFormat mix;
    ASSERT_EQ(Mix_QuerySpec(&mix.rate, &mix.format, &mix.channels), 1);
    ASSERT_EQ(mix.format, AUDIO_F32SYS);
    for (const auto& path : effects) {
        SCOPED_TRACE(path.filename().string());
        Mix_Chunk* theirs = Mix_LoadWAV(path.string().c_str());
        ASSERT_NE(theirs, nullptr) << Mix_GetError();
        const auto ours = engine::sdl::decodeEffect(path.string(), mix);
        ASSERT_NE(ours.effect, nullptr) << ours.error;
        const auto* a = reinterpret_cast<const float*>(theirs->abuf);
        const auto* b = reinterpret_cast<const float*>(ours.effect->chunk()->abuf);
        const size_t na = theirs->alen / sizeof(float), nb = ours.effect->chunk()->alen / sizeof(float);
        EXPECT_GE(nb, na) << "shorter than SDL_mixer's";
        EXPECT_LE(nb, na + 1024 * size_t(mix.channels)) << "longer than SDL_mixer's by more than its stream drops";
        double diff = 0, level = 0;
        for (size_t i = 0; i < std::min(na, nb); ++i) {
            diff = std::max(diff, double(std::fabs(a[i] - b[i])));
            level = std::max(level, double(std::fabs(a[i])));
        }
        EXPECT_GT(level, 0.01) << "silent";
        EXPECT_LT(diff, 1e-3) << "samples differ";
        Mix_FreeChunk(theirs);
    }
}

TEST(SdlAudioDevice, MissingAndCorruptFilesAreReportedOnceAndSkipped) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto corrupt = scratch() + "/playroom_corrupt.mp3";
    std::ofstream(corrupt) << "not a sound at all";
    // An ID3 tag and nothing after it: taken for MPEG audio, with no frame to decode.
    const auto badMpeg = scratch() + "/playroom_bad_mpeg.mp3";
    std::ofstream(badMpeg, std::ios::binary) << std::string("ID3\x04\0\0\0\0\0\0", 10) << std::string(2000, '\x55');
    testing::internal::CaptureStderr();
    {
        SdlAudioDevice device;
        for (int i = 0; i < 3; ++i) {
            device.playEffect("/no/such/ef_btn.mp3");
            device.playEffect(corrupt);
            device.playEffect(badMpeg);
        }
        EXPECT_TRUE(within(kDecodeDeadline, [&] { return device.decodesWaiting() == 0; }));
        for (int i = 0; i < 3; ++i) device.playEffect(badMpeg);  // known bad: not decoded again
        EXPECT_EQ(device.decodesWaiting(), 0);
        EXPECT_EQ(device.playingEffects(), 0);
        device.playMusic("/no/such/bg.mp3", true);
        EXPECT_FALSE(device.isMusicPlaying());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    auto lines = [&](const std::string& name) {
        size_t n = 0;
        for (size_t at = err.find(name); at != std::string::npos; at = err.find(name, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(lines("ef_btn.mp3"), 1u) << err;
    EXPECT_NE(err.find("ef_btn.mp3: cannot open"), std::string::npos) << err;
    EXPECT_EQ(lines("playroom_corrupt.mp3"), 1u) << err;
    EXPECT_EQ(lines("playroom_bad_mpeg.mp3"), 1u) << err;
    fs::remove(corrupt);
    fs::remove(badMpeg);
}

TEST(SdlAudioDevice, AFirstPlayIsHeardOnceItsDecodeLandsAndLaterPlaysAtOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string effect = writeTone("playroom_first_play.mp3", 2.0);
    SdlAudioDevice device;
    device.playEffect(effect);
    ASSERT_TRUE(within(kDecodeDeadline, [&] { return device.playingEffects() == 1; })) << "the first play was never heard";
    EXPECT_EQ(device.decodesWaiting(), 0);
    device.playEffect(effect);  // decoded: starts within the call
    EXPECT_EQ(device.playingEffects(), 2);
    device.stopAllEffects();
    EXPECT_EQ(device.playingEffects(), 0);
    fs::remove(effect);
}

TEST(SdlAudioDevice, PreloadedEffectsPlayAtOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string a = writeTone("playroom_preload_a.mp3", 2.0), b = writeTone("playroom_preload_b.mp3", 2.0);
    SdlAudioDevice device;
    device.preload(a);
    device.preload(b);
    EXPECT_EQ(device.playingEffects(), 0) << "a preload played";
    ASSERT_TRUE(within(kDecodeDeadline, [&] { return device.decodesWaiting() == 0; }));
    EXPECT_EQ(device.playingEffects(), 0) << "a preload played";
    device.playEffect(a);
    device.playEffect(b);
    EXPECT_EQ(device.playingEffects(), 2);
    fs::remove(a);
    fs::remove(b);
}

// A long tone decodes first, so the plays asked for behind it are still waiting at the stop.
TEST(SdlAudioDevice, AStopBeforeTheDecodeLandsMeansTheEffectIsNeverHeard) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string slow = writeTone("playroom_slow.mp3", 60.0), effect = writeTone("playroom_stopped.mp3", 5.0);
    SdlAudioDevice device;
    device.preload(slow);
    device.playEffect(effect);
    device.playEffect(effect);
    device.stopAllEffects();
    device.playEffect(slow);  // asked for after the stop: heard
    // A landed decode has started its waiting plays.
    ASSERT_TRUE(within(kDecodeDeadline, [&] { return device.decodesWaiting() == 0; }));
    EXPECT_EQ(device.playingEffects(), 1) << "an effect stopped before its decode landed was heard";
    device.stopAllEffects();
    device.playEffect(effect);  // decoded when it was cancelled: plays at once now
    EXPECT_EQ(device.playingEffects(), 1);
    fs::remove(slow);
    fs::remove(effect);
}

// One second of a tone is ~350 KB once decoded for the mix (float stereo, 44.1 kHz).
TEST(SdlAudioDevice, PastItsBudgetTheLeastRecentlyAskedIdleEffectsGoAndDecodeAgain) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> tones;
    for (int i = 0; i < 4; ++i) tones.push_back(writeTone("playroom_budget_" + std::to_string(i) + ".mp3", 1.0));
    const std::string playing = writeTone("playroom_budget_long.mp3", 30.0);
    SdlAudioDevice device(size_t(1) << 20);
    auto landed = [&] { return within(kDecodeDeadline, [&] { return device.decodesWaiting() == 0; }); };
    device.playEffect(playing);  // ~10 MB, alone over the budget, and playing throughout
    ASSERT_TRUE(landed());
    const size_t longOne = device.effectBytes();
    for (const auto& t : tones) device.preload(t);
    ASSERT_TRUE(landed());
    // Beside the playing one, which stays, no more than the budget's worth of the newest tones.
    EXPECT_LE(device.effectBytes(), longOne + (size_t(1) << 20));
    EXPECT_EQ(device.playingEffects(), 1);
    device.playEffect(tones.back());
    EXPECT_EQ(device.playingEffects(), 2) << "the newest effect was dropped";
    device.playEffect(tones.front());  // dropped: decodes again, then plays
    EXPECT_EQ(device.decodesWaiting(), 1);
    ASSERT_TRUE(within(kDecodeDeadline, [&] { return device.playingEffects() == 3; }));
    device.stopAllEffects();
    for (const auto& t : tones) fs::remove(t);
    fs::remove(playing);
}

// Dropped decodes and one under way at the device's end: nothing touches the closed mixer
// (ASan), and a device opened after it plays.
TEST(SdlAudioDevice, ADeviceGoneWithDecodesQueuedEndsCleanly) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> tones;
    for (int i = 0; i < 8; ++i) tones.push_back(writeTone("playroom_queued_" + std::to_string(i) + ".mp3", 10.0));
    const fs::path pack = fs::path(PLAYROOM_ASSETS) / "game663_1.mp3";
    for (int round = 0; round < 3; ++round) {
        SdlAudioDevice device;
        if (fs::exists(pack)) device.playEffect(pack.string());
        for (const auto& t : tones) device.playEffect(t);
    }
    SdlAudioDevice device;
    device.playEffect(tones.front());
    EXPECT_TRUE(within(kDecodeDeadline, [&] { return device.playingEffects() == 1; }));
    for (const auto& t : tones) fs::remove(t);
}

TEST(SdlAudioDevice, WithoutADeviceTheGameRunsSilentlyAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const std::string music = writeTone("playroom_silent.mp3", 0.1);
    testing::internal::CaptureStderr();
    {
        SdlAudioDevice device;
        EXPECT_FALSE(device.audible());
        device.preload(music);
        device.playEffect(music);
        device.stopAllEffects();
        device.playMusic(music, true);
        EXPECT_TRUE(device.isMusicPlaying());  // the game sees the same state as with sound
        device.stopMusic();
        EXPECT_FALSE(device.isMusicPlaying());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("runs silently"), err.rfind("runs silently")) << err;
    EXPECT_NE(err.find("no audio device"), std::string::npos) << err;
    unsetenv("SDL_AUDIODRIVER");
    fs::remove(music);
}

}  // namespace
