// The worker pool: results come back through futures whatever thread ran the job, a job
// may wait for one given before it, a job's exception reaches whoever asks for its result,
// and the pool's end leaves nothing running.
#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(WorkerPoolTest, EveryJobsResultComesBackWhateverThreadRanIt) {
    for (unsigned threads : {1u, 3u}) {
        eng::WorkerPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        std::vector<std::shared_future<long>> sums;
        for (long n = 0; n < 50; ++n) {
            sums.push_back(pool.submit([n] {
                std::vector<long> v(static_cast<std::size_t>(n + 1));
                std::iota(v.begin(), v.end(), 0L);
                return std::accumulate(v.begin(), v.end(), 0L);
            }));
        }
        for (long n = 0; n < 50; ++n) {
            EXPECT_EQ(sums[static_cast<std::size_t>(n)].get(), n * (n + 1) / 2) << threads;
        }
    }
    EXPECT_GE(eng::WorkerPool().threads(), 1u);
    EXPECT_LE(eng::WorkerPool().threads(), 4u);
}

TEST(WorkerPoolTest, AJobMayWaitForOneGivenBeforeItEvenOnOneThread) {
    eng::WorkerPool pool(1);
    const std::shared_future<int> font = pool.submit([] { return 7; });
    const std::shared_future<int> poster = pool.submit([font] { return font.get() * 6; });
    EXPECT_EQ(poster.get(), 42);
}

TEST(WorkerPoolTest, AJobsExceptionComesOutOfItsFutureAndTheOthersStillRun) {
    eng::WorkerPool pool(2);
    const std::shared_future<int> bad =
        pool.submit([]() -> int { throw std::runtime_error("no"); });
    const std::shared_future<int> good = pool.submit([] { return 1; });
    EXPECT_THROW(bad.get(), std::runtime_error);
    EXPECT_EQ(good.get(), 1);
}

// The end waits for the running job; a job still queued is dropped, its future broken,
// or ran if the thread got to it first: either way nobody waiting on it hangs.
TEST(WorkerPoolTest, ItsEndWaitsForTheRunningJobAndLeavesNoFutureHanging) {
    std::promise<void> go;
    std::atomic<bool> finished{false};
    std::shared_future<int> queued;
    std::thread release;
    {
        eng::WorkerPool pool(1);
        std::promise<void> running;
        pool.submit([&, wait = go.get_future().share()] {
            running.set_value();
            wait.wait();
            finished = true;
        });
        queued = pool.submit([] { return 5; });
        running.get_future().wait(); // the first job holds the only thread
        release = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            go.set_value();
        });
    }
    release.join();
    EXPECT_TRUE(finished);
    try {
        EXPECT_EQ(queued.get(), 5);
    } catch (const std::future_error& e) {
        EXPECT_EQ(e.code(), std::future_errc::broken_promise);
    }
}

} // namespace
