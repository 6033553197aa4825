#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/backend/Workers.h"

namespace engine {

namespace {

// A fixed pool. Going away, it lets running jobs finish and drops the queued ones.
class ThreadWorkers : public Workers {
public:
    ThreadWorkers(int threads, std::function<void()> atThreadExit) : atThreadExit_(std::move(atThreadExit)) {
        for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { loop(); });
    }

    ~ThreadWorkers() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        work_.notify_all();
        for (auto& t : threads_) t.join();
    }

    void submit(std::function<void()> job) override {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(job));
        }
        work_.notify_one();
    }

private:
    void loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) break;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            job();
        }
        if (atThreadExit_) atThreadExit_();
    }

    std::function<void()> atThreadExit_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace

std::unique_ptr<Workers> makeThreadWorkers(int threads, std::function<void()> atThreadExit) {
    return std::make_unique<ThreadWorkers>(threads, std::move(atThreadExit));
}

}  // namespace engine
