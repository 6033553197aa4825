// The output limiter's cost on SDL's audio thread: one device buffer (1024 stereo frames,
// 23 ms of sound at 44.1 kHz) of a loud sum that keeps it limiting all the time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/backends/sdl/PeakLimiter.h"

namespace {

void BM_LimitOneDeviceBuffer(benchmark::State& state) {
    constexpr int kRate = 44100, kFrames = 1024;
    engine::sdl::PeakLimiter limiter(2, kRate);
    std::vector<float> loud(kFrames * 2), buffer(kFrames * 2);
    for (int i = 0; i < kFrames; ++i)
        loud[size_t(i) * 2] = loud[size_t(i) * 2 + 1] = 3.f * float(std::sin(i * 0.07) + 0.5 * std::sin(i * 0.31));
    for (auto _ : state) {
        buffer = loud;
        limiter.process(buffer.data(), kFrames);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_LimitOneDeviceBuffer);

}  // namespace
