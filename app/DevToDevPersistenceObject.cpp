/*
 * Keeps one object that starts the event analytics with its push settings and flushes buffered
 * analytics when the application pauses. Created registers the object with the engine as the
 * single instance, which instance() then looks up; Start configures the service, guarded by a
 * static flag.
 */
#include "app/DevToDevPersistenceObject.h"

#include <string>

#include "app/PushNotificationHandlers.h"
#include "common/BuildSettings.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/ServiceHub.h"

const std::string_view DevToDevPersistenceObject::androidGoogleAppId =
    QUILLMERE_SETTING_EVENT_ANALYTICS_APP_ID;
const std::string_view DevToDevPersistenceObject::androidGoogleAppSecret =
    QUILLMERE_SETTING_EVENT_ANALYTICS_APP_SECRET;

DevToDevPersistenceObject* DevToDevPersistenceObject::instance() {
    engine::Engine* running = engine::Engine::TryGet();
    return running ? running->SingleInstance<DevToDevPersistenceObject>() : nullptr;
}

engine::GameObject* DevToDevPersistenceObject::CreateObject(engine::Engine& engine) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = engine.CreateObject("DevToDevPersistenceObject");
    object->AddComponent<DevToDevPersistenceObject>();
    return object;
}

void DevToDevPersistenceObject::Created() {
    engine().KeepSingleInstance(this);
}

void DevToDevPersistenceObject::Start() {
    if (wasInitialized) {
        return;
    }
    // Being static, the flag outlives this object, and it is set before the calls below, so a
    // later Start returns early however this one turns out.
    wasInitialized = true;
    services::analytics::EventAnalytics& analytics = services::ServiceHub::EventAnalytics();
    // The push handlers, sender id and icons are handed over ahead of Initialize, so they are in
    // place when the service starts.
    analytics.SetPushHandlers(PushNotificationHandlers());
    analytics.SetPushSenderId(std::string(Constans::firebaseSenderId));
    analytics.SetPushEnabled(true);
    analytics.SetPushIcons(std::string(kSmallIcon), std::string(kLargeIcon));
    analytics.Initialize(std::string(androidGoogleAppId), std::string(androidGoogleAppSecret));
}

void DevToDevPersistenceObject::OnApplicationPause(bool paused) {
    if (paused) {
        services::ServiceHub::FlushAnalytics();
    }
}
