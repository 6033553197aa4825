// A 4096 x 4096 animation of small frames played in instant mode against cached mode. Instant
// mode redraws one texture and copies (and uploads) only the rectangle that changed. Both must
// keep real time: real_time_share (printed in seconds) is the wall time of one cycle of 4
// frames over the 200 ms of animation it shows, and must stay below 1. The Rendered variants
// also draw every frame into an 800 x 480 window through SDL's software renderer, uploads
// included, as the desktop does; there instant mode must stay within 1.5x of cached mode. On
// the headless clock alone cached mode only swaps sprite frames (microseconds).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/Scene.h"
#include "engine/backend/Headless.h"
#include "engine/backends/sdl-common/FrameRenderer.h"
#include "util/gif/CacheGif.h"
#include "util/gif/InstantGif.h"

namespace {

constexpr int kSide = 4096, kSmall = 64, kFrames = 4;
constexpr int kEngineFramesPerCycle = kFrames * 50 / 25;  // 50 ms frames, 25 ms engine frames

int appendTo(GifFileType* gif, const GifByteType* bytes, int n) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size_t(n));
    return n;
}

// A full-canvas first frame, then small noisy squares at three places: as large as cached mode
// may hold (four full canvases).
const std::string& animationPath() {
    static const std::string path = [] {
        std::string bytes;
        int error = 0;
        GifFileType* gif = EGifOpen(&bytes, appendTo, &error);
        ColorMapObject* map = GifMakeMapObject(256, nullptr);
        for (int i = 0; i < 256; ++i) map->Colors[i] = {GifByteType(i), GifByteType((i * 7) & 255), GifByteType(255 - i)};
        EGifSetGifVersion(gif, true);
        EGifPutScreenDesc(gif, kSide, kSide, 8, 0, map);
        uint32_t seed = 12345;
        for (int f = 0; f < kFrames; ++f) {
            GraphicsControlBlock gcb{DISPOSE_DO_NOT, false, 5, NO_TRANSPARENT_COLOR};
            GifByteType ext[4];
            EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
            const int side = f == 0 ? kSide : kSmall, at = f == 0 ? 0 : f * 1000;
            EGifPutImageDesc(gif, at, at, side, side, false, nullptr);
            std::vector<GifPixelType> row(static_cast<size_t>(side));
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    seed = seed * 1103515245u + 12345u;
                    row[size_t(x)] = f == 0 ? GifPixelType(1 + (x / 256 + y / 256) % 200) : GifPixelType(seed >> 24);
                }
                EGifPutLine(gif, row.data(), side);
            }
        }
        EGifCloseFile(gif, &error);
        GifFreeMapObject(map);
        std::string p = (std::filesystem::temp_directory_path() / "playroom_bench_4096_small_frames.gif").string();
        FILE* out = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        return p;
    }();
    return path;
}

// An 800 x 480 window in memory drawn by SDL's software renderer.
struct SoftwareWindow {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::unique_ptr<engine::sdl::FrameRenderer> frames =
        renderer ? std::make_unique<engine::sdl::FrameRenderer>(renderer) : nullptr;
    ~SoftwareWindow() {
        frames.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

template <class Sprite>
void playCycles(benchmark::State& state, bool render) {
    const std::string path = animationPath();
    engine::RuntimeConfig config;
    config.dataDir = (std::filesystem::temp_directory_path() / "playroom_bench_gif_data").string();
    engine::Runtime runtime(config, engine::makeHeadlessBackend());
    auto scene = engine::Scene::create();
    engine::Scene* stage = scene.get();
    runtime.director().runWithScene(std::move(scene));
    auto sprite = Sprite::create(path.c_str());
    if (!sprite) {
        state.SkipWithError("the animation could not be loaded");
        return;
    }
    sprite->setScale(480.0f / kSide);
    sprite->setPosition(400, 240);
    stage->add(std::move(sprite));
    SoftwareWindow window;
    if (render && !window.frames) {
        state.SkipWithError("no software renderer");
        return;
    }
    auto step = [&] {
        runtime.director().stepFrame();
        if (render) window.frames->render(runtime.director().lastFrame(), 800, 480);
    };
    for (int i = 0; i < kEngineFramesPerCycle; ++i) step();  // every frame uploaded once
    for (auto _ : state)
        for (int i = 0; i < kEngineFramesPerCycle; ++i) step();
    // Wall time of one cycle over the animation time it shows.
    state.counters["real_time_share"] =
        benchmark::Counter(double(state.iterations()) * 0.2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CachedCycle(benchmark::State& state) { playCycles<CacheGif>(state, false); }
void BM_InstantCycle(benchmark::State& state) { playCycles<InstantGif>(state, false); }
void BM_CachedCycleRendered(benchmark::State& state) { playCycles<CacheGif>(state, true); }
void BM_InstantCycleRendered(benchmark::State& state) { playCycles<InstantGif>(state, true); }

}  // namespace

BENCHMARK(BM_CachedCycle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InstantCycle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CachedCycleRendered)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InstantCycleRendered)->Unit(benchmark::kMillisecond)->UseRealTime();
