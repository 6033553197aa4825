// What handing a request to the outbox costs the frame of the tap: the first send of a run, which
// opens (or creates) outbox.db, and a later send, one transaction. The address is a placeholder,
// so nothing is sent.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/Http.h"
#include "engine/Outbox.h"
#include "engine/backend/Headless.h"

namespace {

struct Run {
    std::unique_ptr<engine::Backend> backend = engine::makeHeadlessBackend();
    engine::Director director;
    engine::HttpClient http{{}, *backend, director};
    engine::Outbox outbox;
    explicit Run(const std::string& file) : outbox(options(file), http, director) {}
    static engine::OutboxOptions options(const std::string& file) {
        engine::OutboxOptions o;
        o.file = file;
        o.serviceUrl = "https://feedback.playroom.invalid";
        return o;
    }
};

std::string tempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "playroom-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

const engine::OutboxRequest kComment{"/app/addComment.php",
                                     "packge=com.rovo.vantoquile&comment=" + std::string(200, 'a'), false};

void BM_OutboxFirstSendCreatesTheFile(benchmark::State& state) {
    const std::string dir = tempDir();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        auto run = std::make_unique<Run>(dir + "/outbox.db");
        state.ResumeTiming();
        benchmark::DoNotOptimize(run->outbox.send(kComment));
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OutboxFirstSendCreatesTheFile)->Unit(benchmark::kMicrosecond);

void BM_OutboxSendIntoTheOpenFile(benchmark::State& state) {
    const std::string dir = tempDir();
    {
        Run run(dir + "/outbox.db");
        run.outbox.send(kComment);
        for (auto _ : state) benchmark::DoNotOptimize(run.outbox.send(kComment));
    }
    std::filesystem::remove_all(dir);
}
// Below the 50 entries a full outbox starts dropping (and logging) at.
BENCHMARK(BM_OutboxSendIntoTheOpenFile)->Unit(benchmark::kMicrosecond)->Iterations(45)->Repetitions(5);

}  // namespace
