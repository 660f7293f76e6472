/*
 * Ties each service name to a function that builds its object, so registering makes nothing yet.
 * Register has to run before a name is instantiated, and the engine that does so is passed to the
 * function.
 */
#include "app/ServiceTemplates.h"

#include <string>

#include "app/AdsManager.h"
#include "app/DevToDevPersistenceObject.h"
#include "app/FurtherAnalyticsObject.h"
#include "engine/core/Engine.h"

namespace ServiceTemplates {

void Register(engine::Engine& engine) {
    // Developer builds write the ad service's callbacks to the log.
    engine.templates().Register(std::string(kAdsManager), [](engine::Engine& e) {
        // The build flag is turned into a plain bool here, at compile time.
        return AdsManager::CreateObject(e, QUILLMERE_DEVELOPER_BUILD != 0);
    });
    engine.templates().Register(std::string(kFurtherAnalyticsObject), [](engine::Engine& e) {
        return FurtherAnalyticsObject::CreateObject(e);
    });
    engine.templates().Register(std::string(kDevToDevPersistenceObject), [](engine::Engine& e) {
        return DevToDevPersistenceObject::CreateObject(e);
    });
}

}  // namespace ServiceTemplates
