/*
 * Gathers callbacks under a mutex and runs them in batches on the thread that calls RunPending.
 */
#include "engine/platform/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    // Calling an empty function would throw later, far from whoever posted it.
    if (!work) {
        return;
    }
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    // Outside the lock: the work may post more.
    for (auto& work : batch) {
        work();
    }
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace engine
