// One frame of a scene of 1,000 sprites, each running a repeat-forever sequence, on the
// headless clock. "budget" is the share of the 25 ms frame budget one frame takes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/Sprite.h"
#include "engine/backend/Headless.h"

using namespace engine;

// Builds one static set of sprites and drives it through the global director, timing a single
// stepFrame call per iteration. The runtime, its texture and the scene live in an inner block, so
// they are gone before the temporary data directory is deleted. Each sprite's sequence undoes its
// own scaling, movement and fading, so the picture does not drift however many iterations run.
static void BM_FrameUpdate1000Sprites(benchmark::State& state) {
    char tmpl[] = "/tmp/playroom-bench-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    {
        RuntimeConfig config;
        config.dataDir = dir;
        Runtime rt(config, engine::makeHeadlessBackend());
        TexturePtr dot = textures().add("dot", 16, 16, std::vector<uint8_t>(16 * 16 * 4, 255));
        auto scene = Scene::create();
        auto* layer = scene->add(std::make_unique<Layer>());
        for (int i = 0; i < 1000; ++i) {
            auto* s = layer->add(Sprite::createWithTexture(dot), i % 7);
            // Forty sprites to a row: sprite 999 has column 39 and row 24, so it sits at (780,
            // 456).
            s->setPosition(float(i % 40) * 20, float(i / 40) * 19);
            auto grow = act::scaleBy(0.6f, 1.1f, 1.1f);
            s->run(act::repeatForever(act::sequence(
                {grow, grow->reverse(), act::rotateBy(0.3f, 90), act::moveBy(0.2f, {3, 0}),
                 act::moveBy(0.2f, {-3, 0}), act::fadeOut(0.1f), act::fadeIn(0.1f)})));
        }
        director().runWithScene(std::move(scene));
        // The first frame is stepped untimed, so work done only once stays out of the measurement.
        director().stepFrame();
        for (auto _ : state) director().stepFrame();
        // Inverting the rate gives time / (iterations / 40), which is the time per frame over
        // 0.025 s: 1,000 frames in 5 s give 5 / 25 = 0.2.
        state.counters["budget"] =
            benchmark::Counter(double(state.iterations()) / 40.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["quads"] = double(director().lastFrame().incoming.size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameUpdate1000Sprites)->Unit(benchmark::kMicrosecond);
