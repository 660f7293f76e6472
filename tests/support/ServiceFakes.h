#pragma once

#include <memory>

#include "services/ScopedService.h"
#include "services/ServiceHub.h"
#include "services/ads/FakeAdService.h"
#include "services/analytics/LocalEngineAnalytics.h"
#include "services/analytics/LocalEventAnalytics.h"
#include "services/analytics/LocalFurtherAnalytics.h"
#include "services/analytics/LocalMobileAnalytics.h"
#include "services/analytics/RecordingAnalyticsSink.h"
#include "services/notifications/FakeLocalNotifications.h"
#include "services/share/RecordingShareSheet.h"
#include "services/store/FakeStoreService.h"

namespace testing_support {

// Every service layer replaced for one test: the scriptable ad service, the four analytics
// services recording into one sink (in call order across services; the event analytics'
// push manager delivers the pushes a test hands to DeliverPush), a recording share sheet, the
// scriptable store and the recording local notifications (nothing reaches the desktop). The
// hub gets the local services back when it goes. Make it before the engine, so that the game's
// objects let go of the fakes before they go.
class ServiceFakes {
public:
    ServiceFakes()
        : analytics(std::make_shared<services::analytics::RecordingAnalyticsSink>()),
          ads_(&services::ServiceHub::SetAds, Own(adService)),
          events_(&services::ServiceHub::SetEventAnalytics, Own(eventAnalytics, analytics)),
          mobile_(&services::ServiceHub::SetMobileAnalytics,
                  std::make_unique<services::analytics::LocalMobileAnalytics>(analytics)),
          engine_(&services::ServiceHub::SetEngineAnalytics,
                  std::make_unique<services::analytics::LocalEngineAnalytics>(analytics)),
          further_(&services::ServiceHub::SetFurtherAnalytics,
                   std::make_unique<services::analytics::LocalFurtherAnalytics>(analytics)),
          share_(&services::ServiceHub::SetShare, Own(shareSheet)),
          store_(&services::ServiceHub::SetStore, Own(storeService)),
          notifications_(&services::ServiceHub::SetNotifications, Own(localNotifications)) {}

    services::ads::FakeAdService* adService = nullptr;
    services::analytics::LocalEventAnalytics* eventAnalytics = nullptr;
    services::share::RecordingShareSheet* shareSheet = nullptr;
    services::store::FakeStoreService* storeService = nullptr;
    services::notifications::FakeLocalNotifications* localNotifications = nullptr;
    std::shared_ptr<services::analytics::RecordingAnalyticsSink> analytics;

private:
    template <class T, class... Args>
    static std::unique_ptr<T> Own(T*& raw, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        raw = owned.get();
        return owned;
    }

    services::ScopedService<services::ads::AdService> ads_;
    services::ScopedService<services::analytics::EventAnalytics> events_;
    services::ScopedService<services::analytics::MobileAnalytics> mobile_;
    services::ScopedService<services::analytics::EngineAnalytics> engine_;
    services::ScopedService<services::analytics::FurtherAnalytics> further_;
    services::ScopedService<services::share::ShareSheet> share_;
    services::ScopedService<services::store::StoreService> store_;
    services::ScopedService<services::notifications::LocalNotifications> notifications_;
};

}  // namespace testing_support
