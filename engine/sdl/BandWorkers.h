#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdl {

// Threads that put bands of a frame together alongside the main thread, on the window-keeping
// renderer: a frame with a board of specials going off blends each pixel a dozen times, more
// than one processor does in a frame at 1080 x 1920. Each band is its own rows of the
// window's pixels, so the bands can be drawn in any order and at once; only bands drawn
// without any renderer call are handed out (SDL's renderer stays on the main thread).
class BandWorkers {
public:
    // `helpers` threads besides the one that calls Run (none: Run does all the work itself).
    explicit BandWorkers(int helpers);
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;
    ~BandWorkers();

    // Runs `job(i)` once for each i in [0, count), on the helpers and the calling thread, and
    // returns once every one has run.
    void Run(int count, const std::function<void(int)>& job);
    int helpers() const { return static_cast<int>(threads_.size()); }

private:
    void Work();
    // Takes jobs of the current run until there are none left.
    void Take(const std::function<void(int)>& job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const std::function<void(int)>* job_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
    int working_ = 0;   // helpers not yet through the current run
    uint64_t run_ = 0;  // grows by one for each run handed out
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine::sdl
