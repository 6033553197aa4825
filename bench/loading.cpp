// Start-up loading against its floor: the 52 textures of the loading scene decoded one after
// the other on one thread, with nothing else going on.
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/LoadingSence.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/backend/Headless.h"

namespace {

// Measures loading at three levels: bare SDL_image decoding, the whole application start, and the
// engine's asynchronous loads without the application. The first and last take their file names
// from the loading scene itself, so they follow its list when it changes. The two engine
// benchmarks build a new runtime for each iteration with the timer paused, then step frames by
// hand until the awaited state is reached.
std::string assetPath(const std::string& name) { return std::string(PLAYROOM_ASSETS) + "/" + name; }

// The floor: a plain serial decode of the same files into RGBA pixels.
void BM_SerialDecodeFloor(benchmark::State& state) {
    // The list is fetched before the loop, so only reading, decoding and converting are timed.
    const auto names = LoadingSence::texturesToLoad();
    for (auto _ : state) {
        for (const auto& name : names) {
            SDL_Surface* raw = IMG_Load(assetPath(name).c_str());
            if (!raw) {
                state.SkipWithError(("cannot decode " + name).c_str());
                return;
            }
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            benchmark::DoNotOptimize(rgba->pixels);
            SDL_FreeSurface(rgba);
            SDL_FreeSurface(raw);
        }
    }
}
// Wall time is used for all three, because CPU time of the main thread would leave out decoding
// done on other threads.
BENCHMARK(BM_SerialDecodeFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The loading scene from start-up until the menu runs, on the headless runner.
void BM_StartupToMenu(benchmark::State& state) {
    // The process id keeps two runs at the same time out of each other's data directory.
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("playroom-bench-loading-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    engine::RuntimeConfig config;
        config.assetsDir = PLAYROOM_ASSETS;
    config.dataDir = dataDir.string();
    for (auto _ : state) {
        // Setup and teardown are excluded: the timer stops here, runs from the launch until the
        // menu appears, and stops again before the block's end destroys the application and then
        // the runtime.
        state.PauseTiming();
        {
            auto runtime = std::make_unique<engine::Runtime>(config, engine::makeHeadlessBackend());
            runtime->director().setWaitForBackgroundJobs(true);
            auto app = makePlayroomApplication();
            state.ResumeTiming();
            app->applicationDidFinishLaunching();
            int frames = 0;
            // The frame cap turns a start that never reaches the menu into an error instead of an
            // endless loop.
            while (runtime->director().runningLayerName() != "MenuSence" && frames++ < 10000)
                runtime->director().stepFrame();
            state.PauseTiming();
            // The loop can end by success or by the cap, so the layer name is checked again to
            // tell which it was.
            if (runtime->director().runningLayerName() != "MenuSence")
                state.SkipWithError("the menu never came");
        }
        // The timer has to be running again when the iteration ends, since the library stops it
        // itself after the last one.
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 52 asynchronous loads alone, queued at once and delivered on the main thread.
void BM_FiftyTwoAsyncLoads(benchmark::State& state) {
    engine::RuntimeConfig config;
        config.assetsDir = PLAYROOM_ASSETS;
    config.dataDir = (std::filesystem::temp_directory_path() /
                      ("playroom-bench-async-" + std::to_string(::getpid())))
                         .string();
    std::filesystem::create_directories(config.dataDir);
    const auto names = LoadingSence::texturesToLoad();
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Runtime runtime(config, engine::makeHeadlessBackend());
            int done = 0;
            state.ResumeTiming();
            // Queueing is timed as well as delivery. The callbacks hold a reference to done, which
            // is declared after the runtime, so the loop below steps frames until all names are
            // counted.
            for (const auto& name : names)
                runtime.textures().loadAsync(name, [&done](engine::TexturePtr) { ++done; });
            // Stepping frames is what lets the completions arrive; the loop stops as soon as the
            // count matches the list.
            for (int frames = 0; done < int(names.size()) && frames < 10000; ++frames)
                runtime.director().stepFrame();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(config.dataDir);
}
BENCHMARK(BM_FiftyTwoAsyncLoads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
