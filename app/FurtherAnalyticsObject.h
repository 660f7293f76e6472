#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The further analytics service's object: starts that service when it is made, once per
// process. The service gets no events. One lives for the whole run; later copies remove
// themselves.
class FurtherAnalyticsObject : public engine::Behaviour {
public:
    static FurtherAnalyticsObject* instance();
    // A scene object "FurtherAnalyticsObject".
    static engine::GameObject* CreateObject(engine::Engine& engine);

    // The service was started in this process.
    static inline bool wasStarted = false;

protected:
    void Created() override;
};
