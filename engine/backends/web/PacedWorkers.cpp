#include "PacedWorkers.h"

#include <emscripten.h>

#include <deque>
#include <functional>

namespace engine::web {

namespace {

// Of a 25 ms frame: the rest is the step and the draw.
constexpr double kBudgetMillis = 12;

class PacedWorkers final : public Workers {
public:
    void submit(std::function<void()> job) override { queue_.push_back(std::move(job)); }

    // Jobs submitted meanwhile wait for a later frame, as with the plain main-thread pool. The
    // first frame runs none: it shows the first scene as it starts.
    void runOnMainThread() override {
        if (!started_) {
            started_ = true;
            return;
        }
        const double start = emscripten_get_now();
        for (size_t n = queue_.size(); n > 0; --n) {
            std::function<void()> job = std::move(queue_.front());
            queue_.pop_front();
            job();
            if (emscripten_get_now() - start >= kBudgetMillis) break;
        }
    }

private:
    std::deque<std::function<void()>> queue_;
    bool started_ = false;
};

}  // namespace

std::unique_ptr<Workers> makePacedWorkers() { return std::make_unique<PacedWorkers>(); }

}  // namespace engine::web
