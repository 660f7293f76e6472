#pragma once

#include <memory>

#include "services/ads/AdService.h"
#include "services/analytics/EngineAnalytics.h"
#include "services/analytics/EventAnalytics.h"
#include "services/analytics/FurtherAnalytics.h"
#include "services/analytics/MobileAnalytics.h"
#include "services/backend/BackendService.h"
#include "services/notifications/LocalNotifications.h"
#include "services/share/ShareSheet.h"
#include "services/social/SocialLoginPresenter.h"
#include "services/social/SocialNetwork.h"
#include "services/store/StoreService.h"
#include "services/web/WebClient.h"

namespace services {

// The one place that holds the service the game talks to for each of our layers. Out of the
// box each is our local one: the house ad, the analytics log file in the data folder
// ("analytics.jsonl", shared by the four analytics services), the clipboard in place of
// the share sheet, the test store that charges nothing (or, with the build's test store
// switched off, a store that never becomes ready), the desktop's notifications (libnotify),
// the push inbox in the data folder ("pushInbox") for the event analytics' push manager, and
// the backend and the social network on the game's own server at the build's address
// (http::GameServerSettings; the environment's QUILLMERE_SERVER_URL overrides it), or, for a
// build with no address, a backend and a social network that cannot be reached (the game then
// runs without cloud sync), and plain web requests through libcurl. Headless the social
// network's sign-in answers by itself. Tests put fakes in (ScopedService) and the local ones
// come back after.
//
//     services::ServiceHub::Ads().Show(services::ads::AdKind::RewardedVideo, "Photo");
class ServiceHub {
public:
    static ads::AdService& Ads();
    static analytics::EventAnalytics& EventAnalytics();
    static analytics::MobileAnalytics& MobileAnalytics();
    static analytics::EngineAnalytics& EngineAnalytics();
    static analytics::FurtherAnalytics& FurtherAnalytics();
    static share::ShareSheet& Share();
    static store::StoreService& Store();
    static backend::BackendService& Backend();
    static social::SocialNetwork& Social();
    static web::WebClient& Web();
    static notifications::LocalNotifications& Notifications();

    // Each puts `service` in place and returns the one it replaces (null when the local one
    // was never made). Null puts the local one back, made afresh when next used.
    static std::unique_ptr<ads::AdService> SetAds(std::unique_ptr<ads::AdService> service);
    static std::unique_ptr<analytics::EventAnalytics> SetEventAnalytics(
        std::unique_ptr<analytics::EventAnalytics> service);
    static std::unique_ptr<analytics::MobileAnalytics> SetMobileAnalytics(
        std::unique_ptr<analytics::MobileAnalytics> service);
    static std::unique_ptr<analytics::EngineAnalytics> SetEngineAnalytics(
        std::unique_ptr<analytics::EngineAnalytics> service);
    static std::unique_ptr<analytics::FurtherAnalytics> SetFurtherAnalytics(
        std::unique_ptr<analytics::FurtherAnalytics> service);
    static std::unique_ptr<share::ShareSheet> SetShare(std::unique_ptr<share::ShareSheet> service);
    static std::unique_ptr<store::StoreService> SetStore(
        std::unique_ptr<store::StoreService> service);
    static std::unique_ptr<backend::BackendService> SetBackend(
        std::unique_ptr<backend::BackendService> service);
    static std::unique_ptr<social::SocialNetwork> SetSocial(
        std::unique_ptr<social::SocialNetwork> service);
    static std::unique_ptr<web::WebClient> SetWeb(std::unique_ptr<web::WebClient> service);
    static std::unique_ptr<notifications::LocalNotifications> SetNotifications(
        std::unique_ptr<notifications::LocalNotifications> service);

    // The social network the game uses here, with `presenter` for its sign-in dialog (the
    // window installs the one it draws): the game's server's stand-in, or the unreachable one
    // for a build without a server.
    static std::unique_ptr<social::SocialNetwork> MakeLocalSocialNetwork(
        std::unique_ptr<social::SocialLoginPresenter> presenter);

    // Every analytics service sends what waits in its buffer: when the game goes to the
    // background, so that nothing waits while the process may be ended.
    static void FlushAnalytics();
};

}  // namespace services
