/*
 * Ties each posted callback to the queue's lifetime: the closure holds only a weak pointer to
 * `alive_`, so queuing doesn't keep the token alive.
 */
#include "services/CallbackQueue.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace services {

CallbackQueue::CallbackQueue() : alive_(std::make_shared<char>(0)) {}

bool CallbackQueue::Post(std::function<void()> callback) {
    engine::Engine* running = engine::Engine::TryGet();
    if (running == nullptr) {
        engine::Log::Warning("services: no engine runs, so a callback is dropped");
        return false;
    }
    running->mainThread().Post(
        [alive = std::weak_ptr<char>(alive_), callback = std::move(callback)] {
            // Fails once the queue, the token's lasting owner, is destroyed.
            if (alive.lock()) {
                callback();
            }
        });
    return true;
}

}  // namespace services
