#pragma once

#include <functional>
#include <memory>

namespace services::store {

// Hands a store's callbacks to the running engine's main thread, where they run at the start
// of the next frame in the order they were posted, never inside the call that caused them.
// Callbacks still waiting when the queue goes (with the store that owns it) are dropped, so a
// store that is replaced never calls back from the grave.
class StoreCallbackQueue {
public:
    StoreCallbackQueue();
    StoreCallbackQueue(const StoreCallbackQueue&) = delete;
    StoreCallbackQueue& operator=(const StoreCallbackQueue&) = delete;

    // False, logged, when no engine runs: then nothing will ever run the callback.
    bool Post(std::function<void()> callback);

private:
    std::shared_ptr<char> alive_;
};

}  // namespace services::store
