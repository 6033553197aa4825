/*
 * Runs submitted jobs on a fixed number of threads that all take from one queue, oldest job first.
 */
#include <thread>
#include <vector>

#include "engine/backend/Workers.h"
#include "engine/backend/WaitQueue.h"

namespace engine {

namespace {

// A fixed pool. Going away, it lets running jobs finish and drops the queued ones.
class ThreadWorkers : public Workers {
public:
    ThreadWorkers(int threads, std::function<void()> atThreadExit) : atThreadExit_(std::move(atThreadExit)) {
        for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { loop(); });
    }

    ~ThreadWorkers() override {
        // Closing must precede the joins: it releases one permit per thread, so a thread waiting
        // in pop wakes, gets nothing and leaves its loop.
        queue_.close(int(threads_.size()));
        for (auto& t : threads_) t.join();
    }

    void submit(std::function<void()> job) override { queue_.push(std::move(job)); }

private:
    void loop() {
        while (auto job = queue_.pop()) (*job)();
        // Runs on the worker thread itself, once per thread, possibly on several at the same time.
        if (atThreadExit_) atThreadExit_();
    }

    std::function<void()> atThreadExit_;
    WaitQueue<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
};

}  // namespace

std::unique_ptr<Workers> makeThreadWorkers(int threads, std::function<void()> atThreadExit) {
    return std::make_unique<ThreadWorkers>(threads, std::move(atThreadExit));
}

}  // namespace engine
