// The worst frames of every scene, headless, against the 25 ms frame budget. The real program
// plays the newcomer's tour (tests/tour/tour.txt) and then lets the clock run out in a baby
// challenge, the quiz and the hamster game so their result panels show; every frame is timed
// and counted for the scene that runs at its end. Each scene is one row: its worst frame as
// the time, median, p99 and worst as counters, and the worst as a share of the budget.
// A frame here is the update, the picture description a backend draws from and the pixels of
// every texture in it; the script's own work between frames (finding a node to tap) is in it
// too, and is small. "worst_cpu_us" is the most processor time the main thread itself spent in
// one frame: the part of the worst frames that does not depend on how busy the machine is.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "desktop/ScriptRunner.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/backend/Headless.h"

using namespace engine;

namespace {

constexpr double kFrameBudgetSeconds = 0.025;
constexpr int kRuns = 3;

// After the tour: play level 1 of the baby family, the quiz and hamster level 1 without a
// right move until each shows its result panel.
constexpr const char* kResultPanels =
    "setting appUseTime_new int 1\n"
    "frames 2\n"
    "tap-node texture=btn_start1.png\nwait 1.5\n"
    "setting pageNo_game582 int 1\ntap-node texture=gate1.png\nwait 1.5\n"
    "tap-node texture=game582_gate1.png\nwait 1.5\ntap 50 50\nwait 40\nkey back\nwait 1.5\nkey back\nwait 1.5\n"
    "tap-node texture=gate2.png\nwait 1.5\n"
    "tap-node texture=game516_gate_btn1.png\nwait 40\nkey back\nwait 1.5\nkey back\nwait 1.5\n"
    "tap-node texture=gate3.png\nwait 1.5\n"
    "tap-node texture=game663_gateicon.png\nwait 1.5\ntap 50 50\nwait 80\nkey back\nwait 1.5\n";

struct Frames {
    std::map<std::string, std::vector<double>> wall;
    std::map<std::string, double> worstCpu;
};

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

std::string tempDir() {
    char tmpl[] = "/tmp/playroom-bench-XXXXXX";
    return ::mkdtemp(tmpl);
}

// Plays `script` through the program from start-up, adding each frame's seconds to `frames`.
bool play(const std::string& script, unsigned seed, Frames& frames, std::string& error) {
    const std::string dir = tempDir();
    bool ok = true;
    {
        RuntimeConfig config;
        config.assetsDir = PLAYROOM_ASSETS;
        config.dataDir = dir;
        config.seed = seed;
        config.feedbackUrl = "http://127.0.0.1:9";
        Runtime rt(config, makeHeadlessBackend());
        auto app = makePlayroomApplication();
        Director& d = rt.director();
        // The work phase is the last step of a frame before the picture: from one to the next
        // is one whole frame.
        auto last = std::chrono::steady_clock::now();
        double lastCpu = threadCpuSeconds();
        const int hook = d.addWorkHook([&] {
            // A backend uploads every texture it draws, waiting for pixels still decoding.
            const FrameDraw picture = d.buildFrame();
            for (const DrawList* list : {&picture.incoming, &picture.outgoing})
                for (const Quad& q : list->quads()) benchmark::DoNotOptimize(q.texture->pixels().data());
            const auto now = std::chrono::steady_clock::now();
            const double cpu = threadCpuSeconds();
            const std::string layer = d.runningLayerName();
            frames.wall[layer].push_back(std::chrono::duration<double>(now - last).count());
            frames.worstCpu[layer] = std::max(frames.worstCpu[layer], cpu - lastCpu);
            last = now;
            lastCpu = cpu;
        });
        std::ostringstream out, err;
        ScriptRunner runner(rt, *app, out, err);
        last = std::chrono::steady_clock::now();
        lastCpu = threadCpuSeconds();
        ok = app->applicationDidFinishLaunching();
        std::istringstream lines(script);
        int n = 0;
        for (std::string line; ok && std::getline(lines, line) && !d.hasEnded();) {
            ++n;
            if (!runner.runLine(line, error)) {
                error = "line " + std::to_string(n) + ": " + error;
                ok = false;
            }
        }
        d.removeWorkHook(hook);
    }
    std::filesystem::remove_all(dir);
    return ok;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

void report(benchmark::State& state, const std::vector<double>& frames, double worstCpu) {
    const double worst = *std::max_element(frames.begin(), frames.end());
    for (auto _ : state) state.SetIterationTime(worst);
    state.counters["median_us"] = percentile(frames, 0.5) * 1e6;
    state.counters["p99_us"] = percentile(frames, 0.99) * 1e6;
    state.counters["worst_us"] = worst * 1e6;
    state.counters["worst_budget"] = worst / kFrameBudgetSeconds;
    state.counters["frames"] = double(frames.size());
    state.counters["worst_cpu_us"] = worstCpu * 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::ifstream tourFile(std::string(PLAYROOM_SOURCE_DIR) + "/tests/tour/tour.txt");
    std::stringstream tour;
    tour << tourFile.rdbuf();
    if (tour.str().empty()) {
        std::cerr << "cannot read tests/tour/tour.txt\n";
        return 1;
    }
    Frames frames;
    for (int run = 0; run < kRuns; ++run) {
        std::string error;
        if (!play(tour.str(), 7 + run, frames, error) || !play(kResultPanels, 7 + run, frames, error)) {
            std::cerr << "the tour did not run through: " << error << "\n";
            return 1;
        }
    }
    std::vector<double> all;
    double allCpu = 0;
    for (const auto& [layer, times] : frames.wall) {
        all.insert(all.end(), times.begin(), times.end());
        const double cpu = frames.worstCpu[layer];
        allCpu = std::max(allCpu, cpu);
        benchmark::RegisterBenchmark(("BM_SceneFrames/" + (layer.empty() ? "(none)" : layer)).c_str(),
                                     [times = times, cpu](benchmark::State& s) { report(s, times, cpu); })
            ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_SceneFrames/every_scene", [all, allCpu](benchmark::State& s) { report(s, all, allCpu); })
        ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
