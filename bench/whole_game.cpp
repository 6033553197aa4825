// The whole program against the 25 ms frame budget (40 frames a second):
// - start to an interactive menu: the playroom executable, headless, from exec until its menu
//   has taken a touch on the start button and the process has ended; and the same side by
//   side with a small serial SDL_image program decoding the 52 files the loading scene loads;
// - one frame of the busiest scenes (whack-a-hamster level 9, baby challenge 1 with its 27
//   balloons, the quiz with its wires), headless and drawn offscreen by the SDL renderer;
// - peak resident memory of the executable on a tour of every family and level.
// "budget" is the share of 25 ms one frame (or one start) takes. A play scene that is not in
// the build yet is reported as skipped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/LoadingSence.h"
#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/TextStore.h"
#include "engine/backend/Headless.h"
#include "engine/backend/Sdl.h"
#include "select/Game305GateSence.h"
#include "select/Game516GateSence.h"
#include "select/Game582GateSence.h"
#include "select/Game663GateSence.h"

extern char** environ;

using namespace engine;

namespace {

constexpr double kFrameBudgetSeconds = 0.025;
// Frames of one play scene before it is made afresh (10 simulated seconds).
constexpr int kFramesPerScene = 400;

std::string tempDir() {
    char tmpl[] = "/tmp/playroom-bench-XXXXXX";
    return ::mkdtemp(tmpl);
}

// The mean wall time of one iteration as a share of the frame budget.
void budget(benchmark::State& state, double totalSeconds) {
    if (state.iterations() > 0)
        state.counters["budget"] = totalSeconds / double(state.iterations()) / kFrameBudgetSeconds;
}

// --- the executable ---------------------------------------------------------------------------

struct ProcessRun {
    bool ok = false;
    double seconds = 0;
    long peakKiB = 0;
};

// Runs a program to its end with its output thrown away, timed from spawn to exit.
ProcessRun runProcess(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (::wait4(pid, &status, 0, &usage) == pid) {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.peakKiB = usage.ru_maxrss;
        }
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&files);
    return run;
}

// Runs `playroom --headless` on a script in a fresh data directory.
ProcessRun runPlayroom(const std::string& script) {
    const std::string dir = tempDir();
    const std::string scriptFile = dir + "/script.txt";
    std::ofstream(scriptFile) << script;
    const ProcessRun run = runProcess({PLAYROOM_BINARY, "--headless", "--script", scriptFile, "--data-dir",
                                       dir + "/data", "--assets", PLAYROOM_ASSETS, "--feedback-url",
                                       "http://127.0.0.1:9"});
    std::filesystem::remove_all(dir);
    return run;
}

// The menu is interactive when a touch on its start button is taken (tap-node fails the
// script, and so the run, while no start button is drawn).
constexpr const char* kToMenu =
    "setting appUseTime_new int 1\n"
    "frames 2\n"
    "tap-node texture=btn_start1.png\n";

// Runs the script once per iteration, timed from exec to exit; the budget share of a run and
// the peak resident memory of any run as counters.
void runEachIteration(benchmark::State& state, const std::string& script, const char* failure) {
    double total = 0;
    long peak = 0;
    for (auto _ : state) {
        const ProcessRun run = runPlayroom(script);
        if (!run.ok) {
            state.SkipWithError(failure);
            return;
        }
        state.SetIterationTime(run.seconds);
        total += run.seconds;
        peak = std::max(peak, run.peakKiB);
    }
    budget(state, total);
    state.counters["peak_MiB"] = double(peak) / 1024;
}

void BM_StartToInteractiveMenu(benchmark::State& state) {
    runEachIteration(state, kToMenu, "playroom did not reach its menu");
}
BENCHMARK(BM_StartToInteractiveMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Start to an interactive menu against its floor, both as whole processes run in turn: a
// small SDL_image program that decodes the loading scene's 52 files one after the other.
// The time is the program's start; "ratio" is the median start over the median floor.
void BM_StartAgainstSerialDecodeProgram(benchmark::State& state) {
    std::vector<std::string> decode = {PLAYROOM_SERIAL_DECODE};
    for (const auto& name : LoadingSence::texturesToLoad()) decode.push_back(std::string(PLAYROOM_ASSETS) + "/" + name);
    std::vector<double> starts, floors;
    for (auto _ : state) {
        const ProcessRun floor = runProcess(decode);
        const ProcessRun start = runPlayroom(kToMenu);
        if (!floor.ok || !start.ok) {
            state.SkipWithError(floor.ok ? "playroom did not reach its menu" : "serial_decode failed");
            return;
        }
        state.SetIterationTime(start.seconds);
        starts.push_back(start.seconds);
        floors.push_back(floor.seconds);
    }
    state.counters["start_ms"] = median(starts) * 1000;
    state.counters["floor_ms"] = median(floors) * 1000;
    state.counters["ratio"] = median(starts) / median(floors);
}
BENCHMARK(BM_StartAgainstSerialDecodeProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Every family, every page and every level icon whose play scene is in the build, a few
// seconds in each play scene.
std::string tourScript() {
    std::string s = "setting appUseTime_new int 1\nsetting finishGateId_game663 int 8\nframes 2\n";
    s += "tap-node texture=btn_start1.png\nwait 1.5\n";
    auto level = [&](bool built, const std::string& selector) {
        if (built) s += "tap-node " + selector + "\nwait 3\nkey back\nwait 1.5\n";
    };
    auto numbered = [](const char* prefix, int n) { return "texture=" + std::string(prefix) + std::to_string(n) + ".png"; };
    // The list opens at the stored family; each way back to it centres the next family.
    s += "setting pageNo_game582 int 1\ntap-node texture=gate1.png\nwait 1.5\n";
    for (int i = 1; i <= 8; ++i) level(Game582GateSence::levelScene(i), numbered("game582_gate", i));
    s += "key back\nwait 1.5\nsetting pageNo_game582 int 2\ntap-node texture=gate1.png\nwait 1.5\n";
    for (int i = 9; i <= 16; ++i) level(Game582GateSence::levelScene(i), numbered("game582_gate", i));
    s += "setting savedItemNo int 2\nkey back\nwait 1.5\ntap-node texture=gate2.png\nwait 1.5\n";
    for (int i = 1; i <= 2; ++i) level(Game516GateSence::quizScene(), numbered("game516_gate_btn", i));
    s += "setting savedItemNo int 3\nkey back\nwait 1.5\ntap-node texture=gate3.png\nwait 1.5\n";
    for (int i = 1; i <= 9; ++i) level(Game663GateSence::levelScene(i), "text=" + std::to_string(i));
    s += "setting savedItemNo int 4\nkey back\nwait 1.5\ntap-node texture=gate4.png\nwait 1.5\n";
    for (int i = 1; i <= 4; ++i) level(Game305GateSence::levelScene(i), numbered("game305_gate", i));
    return s;
}

void BM_PeakMemoryOfAFullTour(benchmark::State& state) {
    runEachIteration(state, tourScript(), "the tour script did not run through (a screen it taps is missing)");
}
BENCHMARK(BM_PeakMemoryOfAFullTour)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// --- the busiest scenes, in this process ---------------------------------------------------------

using SceneMaker = std::unique_ptr<Scene> (*)();

// Where the player taps, one point every kTapEvery frames: a grid over the screen that keeps
// clear of the back button in the top right corner.
constexpr int kTapEvery = 8;
const Vec2 kTapGrid[] = {{10, 15}, {40, 35}, {70, 55}, {25, 75}, {55, 15}, {85, 35}, {10, 55}, {40, 75},
                         {70, 15}, {25, 35}, {55, 55}, {85, 55}, {10, 35}, {40, 55}, {70, 75}, {55, 35}};

void queueTouch(InputEvent::Kind kind, Vec2 pct) {
    InputEvent e;
    e.kind = kind;
    const Size w = director().windowSize();
    e.point = {w.width / 100 * pct.x, w.height / 100 * pct.y};
    director().queueInput(e);
}

// One frame of `make`'s scene while a player taps around it, headless or also drawn offscreen.
void frames(benchmark::State& state, SceneMaker make, bool drawn) {
    if (!make) {
        state.SkipWithError("this scene is not in the build yet");
        return;
    }
    const std::string dir = tempDir();
    {
        RuntimeConfig config;
        config.assetsDir = PLAYROOM_ASSETS;
        config.dataDir = dir;
        Runtime rt(config, engine::makeHeadlessBackend());
        rt.texts().loadPlist("strings.plist");
        rt.director().setAnimationInterval(kFrameBudgetSeconds);
        std::unique_ptr<VideoBackend> video = drawn ? makeSdlVideo() : nullptr;
        std::vector<uint8_t> rgba;
        rt.director().runWithScene(make());
        rt.director().stepFrame();
        const std::string layer = rt.director().runningLayerName();
        double worst = 0, total = 0;
        int inScene = 0;
        size_t quads = 0, tap = 0;
        Vec2 at{};
        for (auto _ : state) {
            // Made afresh after a while, or when the player's taps left it (a result panel's
            // buttons), so only frames of play are measured.
            if (++inScene > kFramesPerScene || rt.director().runningLayerName() != layer) {
                state.PauseTiming();
                rt.director().replaceScene(make());
                rt.director().stepFrame();
                inScene = 1;
                state.ResumeTiming();
            }
            if (inScene % kTapEvery == 0) {
                at = kTapGrid[tap++ % std::size(kTapGrid)];
                queueTouch(InputEvent::Kind::TouchDown, at);
            } else if (inScene % kTapEvery == 2) {
                queueTouch(InputEvent::Kind::TouchUp, at);
            }
            // A frame: the update, the picture description a backend draws from, and with
            // `drawn` the software rendering of it.
            const auto t0 = std::chrono::steady_clock::now();
            rt.director().stepFrame();
            const FrameDraw& picture = rt.director().lastFrame();
            if (video) video->renderOffscreen(picture, rgba);
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, t);
            total += t;
            quads = std::max(quads, picture.incoming.size());
        }
        budget(state, total);
        state.counters["worst_ms"] = worst * 1000;
        state.counters["quads"] = double(quads);
    }
    std::filesystem::remove_all(dir);
}

std::unique_ptr<Scene> hamsterLevel9() { return Game663GateSence::levelScene(9)(9); }
// Level 9 of the baby select is challenge 1.
std::unique_ptr<Scene> babyChallenge1() { return Game582GateSence::levelScene(9)(9); }
std::unique_ptr<Scene> quizLevel1() { return Game516GateSence::quizScene()(1, true); }

SceneMaker ifBuilt(bool built, SceneMaker make) { return built ? make : nullptr; }

void BM_FrameHamsterLevel9(benchmark::State& state) {
    frames(state, ifBuilt(Game663GateSence::levelScene(9), hamsterLevel9), state.range(0));
}
void BM_FrameBabyChallenge1(benchmark::State& state) {
    frames(state, ifBuilt(Game582GateSence::levelScene(9), babyChallenge1), state.range(0));
}
void BM_FrameQuizWithWires(benchmark::State& state) {
    frames(state, ifBuilt(Game516GateSence::quizScene(), quizLevel1), state.range(0));
}
// Argument 0: headless; 1: also drawn offscreen.
BENCHMARK(BM_FrameHamsterLevel9)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBabyChallenge1)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameQuizWithWires)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
