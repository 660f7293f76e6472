#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// Starts the event analytics and wires its push manager to the game's push handlers, once
// per process, on its first frame. One lives for the whole run; later copies remove
// themselves, and a copy made after the first is gone starts nothing again.
class DevToDevPersistenceObject : public engine::Behaviour {
public:
    // The one object, or null when none has been made (or it is gone).
    static DevToDevPersistenceObject* instance();
    // A scene object "DevToDevPersistenceObject".
    static engine::GameObject* CreateObject(engine::Engine& engine);

    // The service's application id and secret key of this build (build settings, empty by
    // default). Never logged or written anywhere.
    static const std::string_view androidGoogleAppId;
    static const std::string_view androidGoogleAppSecret;
    // Icons of the push notifications.
    static constexpr std::string_view kSmallIcon = "notification_small";
    static constexpr std::string_view kLargeIcon = "notification_large";

    // The service was started in this process.
    static inline bool wasInitialized = false;

protected:
    void Created() override;
    void Start() override;
    // What the analytics buffered goes out before the process may be ended in the background.
    void OnApplicationPause(bool paused) override;
};
