/*
 * Starts the further analytics service from the creation hook of a single-instance component,
 * which callers reach through the running engine.
 */
#include "app/FurtherAnalyticsObject.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/ServiceHub.h"

FurtherAnalyticsObject* FurtherAnalyticsObject::instance() {
    engine::Engine* running = engine::Engine::TryGet();
    return running ? running->SingleInstance<FurtherAnalyticsObject>() : nullptr;
}

engine::GameObject* FurtherAnalyticsObject::CreateObject(engine::Engine& engine) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = engine.CreateObject("FurtherAnalyticsObject");
    object->AddComponent<FurtherAnalyticsObject>();
    return object;
}

void FurtherAnalyticsObject::Created() {
    // A rejected copy leaves before touching the flag; the static flag also keeps a later instance
    // from initializing the service again.
    if (!engine().KeepSingleInstance(this) || wasStarted) {
        return;
    }
    wasStarted = true;
    services::ServiceHub::FurtherAnalytics().Initialize();
}
