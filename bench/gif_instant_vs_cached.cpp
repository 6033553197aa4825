// A 4096 x 4096 animation of small frames played in instant mode against cached mode, on the
// headless clock. Instant mode redraws one texture and copies only the rectangle that changed;
// both modes must keep real time: real_time_share (printed in seconds) is the wall time of one
// cycle of 4 frames over the 200 ms of animation it shows, and must stay below 1. Headless,
// cached mode only swaps sprite frames, so its cycle costs microseconds.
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

template <class Sprite>
void playCycles(benchmark::State& state) {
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
    stage->add(std::move(sprite));
    runtime.director().stepFrame();
    for (auto _ : state)
        for (int i = 0; i < kEngineFramesPerCycle; ++i) runtime.director().stepFrame();
    // Wall time of one cycle over the animation time it shows.
    state.counters["real_time_share"] =
        benchmark::Counter(double(state.iterations()) * 0.2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CachedCycle(benchmark::State& state) { playCycles<CacheGif>(state); }
void BM_InstantCycle(benchmark::State& state) { playCycles<InstantGif>(state); }

}  // namespace

BENCHMARK(BM_CachedCycle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InstantCycle)->Unit(benchmark::kMillisecond)->UseRealTime();
