#pragma once

#include <functional>
#include <memory>

namespace services {

// Hands a service's callbacks to the running engine's main thread, where they run at the start
// of the next frame in the order they were posted, never inside the call that caused them.
// Callbacks still waiting when the queue goes (with the service that owns it) are dropped, so a
// service that is replaced never calls back from the grave.
class CallbackQueue {
public:
    CallbackQueue();
    CallbackQueue(const CallbackQueue&) = delete;
    CallbackQueue& operator=(const CallbackQueue&) = delete;

    // False, logged, when no engine runs: then nothing will ever run the callback.
    bool Post(std::function<void()> callback);

private:
    std::shared_ptr<char> alive_;
};

}  // namespace services
