#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace eng {

// A few threads for work done beside the main thread: the pictures painted at start while
// the window and the graphics driver come up. Jobs start in the order given, each on
// whichever thread is free, so a job may wait for the result of one given before it. A
// job's result must not depend on which thread ran it or when: what is handed out here
// never makes one run differ from another. An exception a job throws comes out of its
// future's get(). The pool's end drops the jobs not yet started (their futures report a
// broken promise) and waits for the running ones.
class WorkerPool {
public:
    // `threads` 0: one fewer than the machine's cores, between one and four.
    explicit WorkerPool(unsigned threads = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    template <class Job> std::shared_future<std::invoke_result_t<Job&>> submit(Job job) {
        using Result = std::invoke_result_t<Job&>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::shared_future<Result> result = task->get_future().share();
        push([task] { (*task)(); });
        return result;
    }

    unsigned threads() const { return static_cast<unsigned>(threads_.size()); }

private:
    void push(std::function<void()> job);
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace eng
