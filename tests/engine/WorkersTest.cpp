// The worker pool: every job runs once, on the pool's threads, and the pool goes away at once
// when idle, each thread running its exit step.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <set>
#include <thread>

#include "engine/backend/Workers.h"

using namespace engine;

TEST(ThreadWorkers, RunEachJobOnceOnTheirOwnThreadsAndStopWhenIdle) {
    constexpr int kJobs = 2000, kThreads = 4;
    std::atomic<int> exits = 0;
    std::vector<std::atomic<int>> runs(kJobs);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::latch done(kJobs);
    {
        auto workers = makeThreadWorkers(kThreads, [&] { ++exits; });
        for (int i = 0; i < kJobs; ++i)
            workers->submit([&, i] {
                ++runs[i];
                {
                    std::lock_guard lock(mutex);
                    threads.insert(std::this_thread::get_id());
                }
                done.count_down();
            });
        done.wait();
    }  // every thread waits for work here: going away must wake each one
    EXPECT_EQ(exits, kThreads);
    for (int i = 0; i < kJobs; ++i) ASSERT_EQ(runs[i], 1) << "job " << i;
    EXPECT_FALSE(threads.count(std::this_thread::get_id()));
    EXPECT_LE(threads.size(), size_t(kThreads));
}
