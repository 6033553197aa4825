#pragma once
// A first-in first-out queue that threads wait on. Pushing never waits for a waiter and wakes
// at most one: a condition variable's signal may (glibc) wait until a waiter woken earlier has
// been scheduled, and libstdc++'s std::counting_semaphore wakes every waiter on each release
// from zero, so queueing the loading scene's 52 pictures cost the main thread 2 ms of wake-ups.
// A POSIX semaphore's post makes a system call only when a thread waits, and wakes one.
#include <semaphore.h>

#include <cerrno>
#include <deque>
#include <mutex>
#include <optional>

namespace engine {

template <typename T>
class WaitQueue {
public:
    WaitQueue() { sem_init(&available_, 0, 0); }
    ~WaitQueue() { sem_destroy(&available_); }
    WaitQueue(const WaitQueue&) = delete;
    WaitQueue& operator=(const WaitQueue&) = delete;

    void push(T item) {
        {
            std::lock_guard lock(mutex_);
            items_.push_back(std::move(item));
        }
        sem_post(&available_);
    }

    /// Waits for the oldest item; nothing once the queue is closed (what is left is dropped).
    std::optional<T> pop() {
        while (sem_wait(&available_) != 0 && errno == EINTR) {
        }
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
        for (int i = 0; i < waiters; ++i) sem_post(&available_);
    }

private:
    std::mutex mutex_;
    std::deque<T> items_;
    sem_t available_;
    bool closed_ = false;
};

}  // namespace engine
