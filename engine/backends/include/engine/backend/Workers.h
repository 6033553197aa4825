#pragma once
// Where background jobs (picture decoding) run: on worker threads, or, for a backend without
// threads, on the main thread at the start of each frame's work phase.
#include <functional>
#include <memory>

namespace engine {

class Workers {
public:
    virtual ~Workers() = default;
    /// Queues `job`; any thread may run it, so it must only touch what it owns or locks.
    virtual void submit(std::function<void()> job) = 0;
    /// Main thread, start of every frame's work phase: a threadless pool runs its queued jobs
    /// here, before their completions are delivered. Threaded pools do nothing.
    virtual void runOnMainThread() {}
};

/// `threads` worker threads; `atThreadExit` runs on each as it ends (per-thread library state).
std::unique_ptr<Workers> makeThreadWorkers(int threads, std::function<void()> atThreadExit = {});
/// No threads: jobs run in submission order on the main thread, in runOnMainThread().
std::unique_ptr<Workers> makeMainThreadWorkers();

}  // namespace engine
