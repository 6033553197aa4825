#include <deque>
#include <mutex>

#include "engine/backend/Workers.h"

namespace engine {

namespace {

// Cooperative jobs for a backend without threads. A job submitted while others run waits for
// the next frame, so one frame never runs an unbounded chain.
class MainThreadWorkers : public Workers {
public:
    void submit(std::function<void()> job) override {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }

    void runOnMainThread() override {
        std::deque<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(queue_);
        }
        for (auto& job : now) job();
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace

std::unique_ptr<Workers> makeMainThreadWorkers() { return std::make_unique<MainThreadWorkers>(); }

}  // namespace engine
