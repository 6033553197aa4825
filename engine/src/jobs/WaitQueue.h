#pragma once
// A first-in first-out queue that threads wait on. Pushing never waits for a waiter: a
// condition variable's signal may (glibc) wait until a waiter woken earlier has been scheduled,
// which on a busy device stalls the pushing main thread for milliseconds. A semaphore's
// release only asks the kernel to wake one.
#include <deque>
#include <mutex>
#include <optional>
#include <semaphore>

namespace engine {

template <typename T>
class WaitQueue {
public:
    void push(T item) {
        {
            std::lock_guard lock(mutex_);
            items_.push_back(std::move(item));
        }
        available_.release();
    }

    /// Waits for the oldest item; nothing once the queue is closed (what is left is dropped).
    std::optional<T> pop() {
        available_.acquire();
        std::lock_guard lock(mutex_);
        if (closed_ || items_.empty()) return std::nullopt;
        std::optional<T> item(std::move(items_.front()));
        items_.pop_front();
        return item;
    }

    /// Ends the wait of `waiters` threads, now or at their next pop.
    void close(int waiters) {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        available_.release(waiters);
    }

private:
    std::mutex mutex_;
    std::deque<T> items_;
    std::counting_semaphore<> available_{0};
    bool closed_ = false;
};

}  // namespace engine
