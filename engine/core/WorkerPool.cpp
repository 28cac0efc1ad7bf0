/*
 * Queued jobs pass from push to the worker loops through one deque, guarded by mutex_ together
 * with stopping_; wake_ signals a change to either.
 */
#include "engine/core/WorkerPool.h"

#include <algorithm>

namespace eng {

WorkerPool::WorkerPool(unsigned threads) {
    if (threads == 0) {
        const unsigned cores = std::thread::hardware_concurrency();
        // hardware_concurrency may return 0 when the count is unknown: 0 or 1 gives one thread, 4
        // gives three, 16 is capped at four.
        threads = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
    }
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) {
        threads_.emplace_back([this] { run(); });
    }
}

WorkerPool::~WorkerPool() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
    // `dropped` goes here, outside the lock: its tasks break their promises.
}

void WorkerPool::push(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Tested before the queue is touched: at shutdown the destructor has emptied it, so
            // front() would have no job to return.
            if (stopping_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job(); // a packaged task: what it throws goes to its future
    }
}

} // namespace eng
