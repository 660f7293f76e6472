/*
 * Spreads numbered jobs over a fixed set of threads plus the caller, who blocks until all are
 * done. Run publishes a job under the mutex and raises run_, each helper wakes once for that
 * number, and all draw indices from the shared atomic next_.
 */
#include "engine/sdl/BandWorkers.h"

namespace engine::sdl {

BandWorkers::BandWorkers(int helpers) {
    for (int i = 0; i < helpers; ++i) {
        threads_.emplace_back([this] { Work(); });
    }
}

BandWorkers::~BandWorkers() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void BandWorkers::Run(int count, const std::function<void(int)>& job) {
    if (count <= 0) {
        return;
    }
    if (threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) {
            job(i);
        }
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        job_ = &job;
        count_ = count;
        next_.store(0);
        // Every helper must check in, even one that finds no index left: until then it may still
        // read count_ and the caller's job.
        working_ = helpers();
        ++run_;
    }
    wake_.notify_all();
    Take(job);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return working_ == 0; });
    job_ = nullptr;
}

void BandWorkers::Work() {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || run_ != seen; });
            if (stop_) {
                return;
            }
            seen = run_;
            job = job_;
        }
        Take(*job);
        {
            const std::lock_guard lock(mutex_);
            if (--working_ == 0) {
                finished_.notify_one();
            }
        }
    }
}

void BandWorkers::Take(const std::function<void(int)>& job) {
    // Each thread overshoots once: 4 jobs on 3 threads leave next_ at 7.
    for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
        job(i);
    }
}

}  // namespace engine::sdl
