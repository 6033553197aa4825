// The main thread's time in the first play of every effect of the pack (its mp3s but the
// music), on SDL's dummy audio driver: decoded on the calling thread with Mix_LoadWAV, as
// the device once did, against the device, which decodes on its own thread. For the device
// also the time until the effect is playing. Then what a decode costs on the thread, what a
// play of a decoded effect costs on the main thread while another effect decodes (Mix_LoadWAV
// holds the mixer's lock throughout), and what starting each music file costs on the main
// thread, and opening the device. Figures per call in the counters: *_median_us, *_max_us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/sdl/EffectDecoder.h"
#include "engine/backends/sdl/SdlAudioDevice.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::sdl::SdlAudioDevice;

namespace {

std::vector<std::string> packSounds(bool music) {
    std::vector<std::string> found;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(PLAYROOM_ASSETS, ignored)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".mp3" && (name.find("bgmusic") != std::string::npos) == music)
            found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

double microsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Median and maximum of every call measured, as counters named after `what`.
void report(benchmark::State& state, const std::string& what, std::vector<double> micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters[what + "_median_us"] = micros[micros.size() / 2];
    state.counters[what + "_max_us"] = micros.back();
}

engine::sdl::MixFormat mixFormat() {
    engine::sdl::MixFormat mix;
    Mix_QuerySpec(&mix.rate, &mix.format, &mix.channels);
    return mix;
}

bool skipWithoutPack(benchmark::State& state, const std::vector<std::string>& files) {
    if (!files.empty()) return false;
    state.SkipWithError("no asset pack");
    return true;
}

// What playEffect did before: decode the file on the calling thread, then play it.
void BM_FirstPlayDecodingInline(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto effects = packSounds(false);
    if (skipWithoutPack(state, effects)) return;
    std::vector<double> calls;
    for (auto _ : state) {
        SdlAudioDevice device;  // opens the mixer
        std::vector<Mix_Chunk*> chunks;
        double total = 0;
        for (const auto& path : effects) {
            const auto start = Clock::now();
            Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
            if (chunk) Mix_PlayChannel(-1, chunk, 0);
            calls.push_back(microsSince(start));
            total += calls.back();
            Mix_HaltChannel(-1);
            chunks.push_back(chunk);
        }
        for (Mix_Chunk* chunk : chunks) Mix_FreeChunk(chunk);
        state.SetIterationTime(total / 1e6);
    }
    report(state, "call", calls);
    state.counters["effects"] = double(effects.size());
}
BENCHMARK(BM_FirstPlayDecodingInline)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FirstPlayDecodingOnTheDeviceThread(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto effects = packSounds(false);
    if (skipWithoutPack(state, effects)) return;
    std::vector<double> calls, untilPlaying;
    for (auto _ : state) {
        SdlAudioDevice device;
        double total = 0;
        for (const auto& path : effects) {
            const auto start = Clock::now();
            device.playEffect(path);
            calls.push_back(microsSince(start));
            total += calls.back();
            const auto deadline = start + std::chrono::seconds(5);
            while (device.playingEffects() == 0 && Clock::now() < deadline) std::this_thread::yield();
            untilPlaying.push_back(microsSince(start));
            device.stopAllEffects();
        }
        state.SetIterationTime(total / 1e6);
    }
    report(state, "call", calls);
    report(state, "until_playing", untilPlaying);
}
BENCHMARK(BM_FirstPlayDecodingOnTheDeviceThread)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// One decode of every effect: Mix_LoadWAV (arg 0) or the device's decoder (arg 1).
void BM_DecodeEveryEffect(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto effects = packSounds(false);
    if (skipWithoutPack(state, effects)) return;
    SdlAudioDevice device;
    const auto mix = mixFormat();
    std::vector<double> decodes;
    for (auto _ : state) {
        for (const auto& path : effects) {
            const auto start = Clock::now();
            if (state.range(0) == 0) {
                Mix_FreeChunk(Mix_LoadWAV(path.c_str()));
            } else {
                benchmark::DoNotOptimize(engine::sdl::decodeEffect(path, mix));
            }
            decodes.push_back(microsSince(start));
        }
    }
    report(state, "decode", decodes);
}
BENCHMARK(BM_DecodeEveryEffect)->Arg(0)->Arg(1)->ArgName("device_decoder")->Iterations(3)->Unit(benchmark::kMillisecond);

// A decoded effect played on the main thread while another thread decodes every effect in
// turn, with Mix_LoadWAV (arg 0) or the device's decoder (arg 1).
void BM_PlayWhileAnotherEffectDecodes(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto effects = packSounds(false);
    if (skipWithoutPack(state, effects)) return;
    SdlAudioDevice device;
    const auto mix = mixFormat();
    const auto decoded = engine::sdl::decodeEffect(effects.front(), mix);
    std::atomic<bool> done{false};
    std::thread decoder([&] {
        while (!done) {
            for (const auto& path : effects) {
                if (done) break;
                if (state.range(0) == 0) {
                    Mix_FreeChunk(Mix_LoadWAV(path.c_str()));
                } else {
                    benchmark::DoNotOptimize(engine::sdl::decodeEffect(path, mix));
                }
            }
        }
    });
    std::vector<double> calls;
    for (auto _ : state) {
        const auto start = Clock::now();
        Mix_PlayChannel(-1, decoded.effect->chunk(), 0);
        calls.push_back(microsSince(start));
        Mix_HaltChannel(-1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));  // a frame's other work
    }
    done = true;
    decoder.join();
    report(state, "play", calls);
}
BENCHMARK(BM_PlayWhileAnotherEffectDecodes)->Arg(0)->Arg(1)->ArgName("device_decoder")->Iterations(400);

// Starting each music file (Mix_LoadMUS_RW and Mix_PlayMusic, streamed), then stopping it.
void BM_StartEveryMusic(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto music = packSounds(true);
    if (skipWithoutPack(state, music)) return;
    SdlAudioDevice device;
    std::vector<double> starts, stops;
    for (auto _ : state) {
        for (const auto& path : music) {
            auto start = Clock::now();
            device.playMusic(path, true);
            starts.push_back(microsSince(start));
            start = Clock::now();
            device.stopMusic();
            stops.push_back(microsSince(start));
        }
    }
    report(state, "start", starts);
    report(state, "stop", stops);
}
BENCHMARK(BM_StartEveryMusic)->Iterations(10)->Unit(benchmark::kMillisecond);

// Opening the device (SDL's audio, the mixer, the decoding thread), which the first sound of a
// run does on the main thread, and closing it.
void BM_OpenAndCloseTheDevice(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<double> opens, closes;
    for (auto _ : state) {
        auto start = Clock::now();
        auto device = std::make_unique<SdlAudioDevice>();
        opens.push_back(microsSince(start));
        start = Clock::now();
        device.reset();
        closes.push_back(microsSince(start));
    }
    report(state, "open", opens);
    report(state, "close", closes);
}
BENCHMARK(BM_OpenAndCloseTheDevice)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
