// The worst frames of every scene, headless, against the 25 ms frame budget. The real program
// plays the newcomer's tour (tests/tour/tour.txt) and then lets the clock run out in a baby
// challenge, the quiz and the hamster game so their result panels show; every frame is timed
// and counted for the scene that runs at its end. Each scene is one row: its worst frame as
// the time, median, p99 and worst as counters, and the worst as a share of the budget.
// A frame here is the update, the picture description a backend draws from and the pixels of
// every texture it shows; the script's own work between frames (finding a node to tap) is in it
// too, and is small. The cpu_ counters are the processor time the main thread itself spent in
// a frame: the part that does not depend on how busy the machine is. "cpu_of_worst_us" is that
// of the worst frame, so a worst frame far above its own CPU time waited (for a worker's
// decoding, or for a core). "wait_of_worst_us" is the part of the worst frame the headless
// clock spent waiting for background jobs begun earlier (so that their completions land in a
// known frame): the 52 textures the loading scene asks for ahead of use, an HTTP answer. A paced
// clock does not wait for them; they finish while it idles between frames. The work_ counters
// are the frames without that wait.
// BM_Launch is the start before the first frame. `--frames_over_us=N` lists every frame slower
// than N µs. With `--paced`, while a background job runs the clock idles out the rest of each
// 25 ms interval before the next frame, as a device's paced loop does, so a frame waits only for
// what that idle did not cover.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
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

struct Frame {
    double wall = 0, cpu = 0;  // seconds
    double wait = 0;           // of the wall time: the headless clock waiting for background jobs
    double work() const { return wall - wait; }
};

struct Frames {
    std::map<std::string, std::vector<Frame>> byScene;
    std::vector<Frame> launches;
    double listOver = 0;  // frames slower than this are listed; 0: none
    bool paced = false;
};

double threadCpuSeconds();

// The rest of the frame interval that a paced loop spends idle after a frame of `wall` seconds,
// while background jobs run; the next frame is then timed from the idle's end.
void idleLikeAPacedLoop(const Frames& frames, const Director& d, double wall,
                        std::chrono::steady_clock::time_point& last, double& lastCpu) {
    if (!frames.paced || !d.hasBackgroundJobs() || wall >= kFrameBudgetSeconds) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(kFrameBudgetSeconds - wall));
    last = std::chrono::steady_clock::now();
    lastCpu = threadCpuSeconds();
}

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
        double lastWait = d.backgroundWaitSeconds();
        const int hook = d.addWorkHook([&] {
            // A backend uploads every texture it draws, waiting for pixels still decoding; a
            // transition that shows one scene at a time draws only that one.
            const FrameDraw picture = d.buildFrame();
            for (const DrawList* list : {&picture.incoming, &picture.outgoing}) {
                const bool shown = list == &picture.incoming
                                       ? transitionShowsIncoming(picture.transition, picture.progress)
                                       : transitionShowsOutgoing(picture.transition, picture.progress);
                if (!shown) continue;
                for (const Quad& q : list->quads()) benchmark::DoNotOptimize(q.texture->pixels().data());
            }
            const auto now = std::chrono::steady_clock::now();
            const double cpu = threadCpuSeconds();
            const std::string layer = d.runningLayerName();
            const double wait = d.backgroundWaitSeconds();
            const Frame f{std::chrono::duration<double>(now - last).count(), cpu - lastCpu, wait - lastWait};
            frames.byScene[layer].push_back(f);
            if (frames.listOver > 0 && f.wall > frames.listOver)
                std::cerr << "seed " << seed << " frame " << d.frameCount() << " " << layer << ": " << f.wall * 1e6
                          << " us, cpu " << f.cpu * 1e6 << " us, waiting " << f.wait * 1e6 << " us\n";
            last = now;
            lastCpu = cpu;
            lastWait = wait;
            idleLikeAPacedLoop(frames, d, f.wall, last, lastCpu);
        });
        std::ostringstream out, err;
        ScriptRunner runner(rt, *app, out, err);
        // The launch (settings, texts, the first scene made) comes before the first frame: it
        // is start-up, timed on its own row.
        const auto launchStart = std::chrono::steady_clock::now();
        const double launchCpu = threadCpuSeconds();
        ok = app->applicationDidFinishLaunching();
        last = std::chrono::steady_clock::now();
        lastCpu = threadCpuSeconds();
        lastWait = d.backgroundWaitSeconds();
        frames.launches.push_back({std::chrono::duration<double>(last - launchStart).count(), lastCpu - launchCpu});
        idleLikeAPacedLoop(frames, d, frames.launches.back().wall, last, lastCpu);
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

void report(benchmark::State& state, const std::vector<Frame>& frames) {
    std::vector<double> wall, cpu, work;
    for (const Frame& f : frames) {
        wall.push_back(f.wall);
        cpu.push_back(f.cpu);
        work.push_back(f.work());
    }
    const Frame worst = *std::max_element(frames.begin(), frames.end(),
                                          [](const Frame& a, const Frame& b) { return a.wall < b.wall; });
    const Frame worstWork = *std::max_element(frames.begin(), frames.end(),
                                              [](const Frame& a, const Frame& b) { return a.work() < b.work(); });
    for (auto _ : state) state.SetIterationTime(worst.wall);
    state.counters["median_us"] = percentile(wall, 0.5) * 1e6;
    state.counters["p99_us"] = percentile(wall, 0.99) * 1e6;
    state.counters["worst_us"] = worst.wall * 1e6;
    state.counters["worst_budget"] = worst.wall / kFrameBudgetSeconds;
    state.counters["frames"] = double(frames.size());
    state.counters["cpu_median_us"] = percentile(cpu, 0.5) * 1e6;
    state.counters["cpu_p99_us"] = percentile(cpu, 0.99) * 1e6;
    state.counters["worst_cpu_us"] = *std::max_element(cpu.begin(), cpu.end()) * 1e6;
    state.counters["cpu_of_worst_us"] = worst.cpu * 1e6;
    state.counters["wait_of_worst_us"] = worst.wait * 1e6;
    state.counters["work_p99_us"] = percentile(work, 0.99) * 1e6;
    state.counters["worst_work_us"] = worstWork.work() * 1e6;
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
    const std::string listFlag = "--frames_over_us=";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind(listFlag, 0) == 0) frames.listOver = std::atof(argv[i] + listFlag.size()) * 1e-6;
        else if (std::string(argv[i]) == "--paced") frames.paced = true;
    for (int run = 0; run < kRuns; ++run) {
        std::string error;
        if (!play(tour.str(), 7 + run, frames, error) || !play(kResultPanels, 7 + run, frames, error)) {
            std::cerr << "the tour did not run through: " << error << "\n";
            return 1;
        }
    }
    std::vector<Frame> all;
    for (const auto& [layer, scene] : frames.byScene) {
        all.insert(all.end(), scene.begin(), scene.end());
        benchmark::RegisterBenchmark(("BM_SceneFrames/" + (layer.empty() ? "(none)" : layer)).c_str(),
                                     [scene = scene](benchmark::State& s) { report(s, scene); })
            ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_SceneFrames/every_scene", [all](benchmark::State& s) { report(s, all); })
        ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Launch", [launches = frames.launches](benchmark::State& s) { report(s, launches); })
        ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
