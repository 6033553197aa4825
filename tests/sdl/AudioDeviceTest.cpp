// The SDL_mixer device on SDL's dummy audio driver (real mixing, no speaker) and with no
// usable device at all.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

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

template <class Pred>
bool within(std::chrono::milliseconds limit, Pred pred) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
        EXPECT_EQ(device.playingEffects(), 2);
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
    EXPECT_EQ(device.playingEffects(), 1);
    device.playMusic(music.string(), true);
    EXPECT_TRUE(device.isMusicPlaying());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("warning"), std::string::npos) << err;
}

TEST(SdlAudioDevice, MissingAndCorruptFilesAreReportedOnceAndSkipped) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto corrupt = scratch() + "/playroom_corrupt.mp3";
    std::ofstream(corrupt) << "not a sound at all";
    testing::internal::CaptureStderr();
    {
        SdlAudioDevice device;
        for (int i = 0; i < 3; ++i) {
            device.playEffect("/no/such/ef_btn.mp3");
            device.playEffect(corrupt);
        }
        EXPECT_EQ(device.playingEffects(), 0);
        device.playMusic("/no/such/bg.mp3", true);
        EXPECT_FALSE(device.isMusicPlaying());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    size_t lines = 0;
    for (size_t at = err.find("ef_btn.mp3"); at != std::string::npos; at = err.find("ef_btn.mp3", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << err;
    EXPECT_NE(err.find("playroom_corrupt.mp3"), std::string::npos) << err;
    fs::remove(corrupt);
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
