#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by other threads (backend and store callbacks). The engine
// runs it at the start of the next frame, in the order it was posted; work posted while the
// queue runs waits for the frame after, so a callback that posts again cannot hold a frame.
class MainThreadQueue {
public:
    // Any thread.
    void Post(std::function<void()> work);
    // Main thread: runs what was posted before this call.
    void RunPending();
    size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
