/*
 * Keeps one process-wide set of service slots, each filled on first use with a local
 * implementation unless a setter filled it earlier. The getters all go through Get and the setters
 * through Set; both lock the hub's one mutex, so two threads can't make the same service twice or
 * swap a slot while it is being filled. The lock covers only the lookup: callers get a plain
 * reference and use the service outside it. That reference is good until the service is replaced
 * and the pointer the setter returned is destroyed.
 */
#include "services/ServiceHub.h"

#include <mutex>
#include <utility>

#include "engine/io/DataFolder.h"
#include "services/ads/HeadlessHouseAdPresenter.h"
#include "services/ads/HouseAdService.h"
#include "services/analytics/AnalyticsFileSink.h"
#include "services/analytics/LocalEngineAnalytics.h"
#include "services/analytics/LocalEventAnalytics.h"
#include "services/analytics/LocalFurtherAnalytics.h"
#include "services/analytics/LocalMobileAnalytics.h"
#include "services/backend/HttpBackend.h"
#include "services/backend/UnreachableBackend.h"
#include "services/http/GameServerSettings.h"
#include "services/notifications/DesktopNotifications.h"
#include "services/share/ClipboardShareSheet.h"
#include "services/social/HeadlessSocialLoginPresenter.h"
#include "services/social/ServerSocialNetwork.h"
#include "services/social/UnreachableSocialNetwork.h"
#include "services/store/HeadlessTestStorePresenter.h"
#include "services/store/LocalStore.h"
#include "services/web/HttpWebClient.h"

namespace services {

namespace {

// Members are destroyed in reverse order of declaration, so the services go before the hub's own
// hold on the log file they share.
struct Hub {
    // The data folder is made first, so that it is still there when the hub goes at exit and
    // the analytics log writes its last lines.
    Hub() { engine::DataFolder::Default(); }

    // Called from the makers that Get runs, so the mutex is already held and must not be locked
    // again here. Whichever analytics service is made first creates the sink; the hub keeps its
    // own hold, so a local service made afresh after a fake writes through the same sink as the
    // others.
    std::shared_ptr<analytics::AnalyticsFileSink> LogFile() {
        if (!logFile) {
            logFile = std::make_shared<analytics::AnalyticsFileSink>();
        }
        return logFile;
    }

    // Guards every member below. It isn't recursive, so neither a maker nor a constructor it runs
    // may call a ServiceHub getter or setter: that thread would be locking a mutex it already
    // holds.
    std::mutex mutex;
    std::shared_ptr<analytics::AnalyticsFileSink> logFile;
    std::unique_ptr<ads::AdService> ads;
    std::unique_ptr<analytics::EventAnalytics> eventAnalytics;
    std::unique_ptr<analytics::MobileAnalytics> mobileAnalytics;
    std::unique_ptr<analytics::EngineAnalytics> engineAnalytics;
    std::unique_ptr<analytics::FurtherAnalytics> furtherAnalytics;
    std::unique_ptr<share::ShareSheet> share;
    std::unique_ptr<store::StoreService> store;
    std::unique_ptr<backend::BackendService> backend;
    std::unique_ptr<social::SocialNetwork> social;
    std::unique_ptr<web::WebClient> web;
    std::unique_ptr<notifications::LocalNotifications> notifications;
};

// The static is built on the first call, and only once even when several threads arrive together.
Hub& TheHub() {
    static Hub hub;
    return hub;
}

// The service in `slot`, the local one made by `makeLocal` when there is none.
template <class Service, class MakeLocal>
Service& Get(std::unique_ptr<Service> Hub::*slot, MakeLocal makeLocal) {
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    // `slot` is a pointer to a member: with &Hub::ads this names hub.ads, which lets one template
    // serve slots of every type.
    std::unique_ptr<Service>& service = hub.*slot;
    if (!service) {
        // Made while the lock is held, so a second thread asking at the same moment waits, then
        // finds the slot filled and gets the same object. The hub is passed in for makers that
        // need the shared log file.
        service = makeLocal(hub);
    }
    return *service;
}

// Swaps the slot's content and hands the old service to the caller, so its destructor runs after
// the lock is released and may itself use the hub. With an empty slot, Set(fake) returns null; a
// following Set(null) returns the fake and leaves the slot empty for the next Get to fill.
template <class Service>
std::unique_ptr<Service> Set(std::unique_ptr<Service> Hub::*slot,
                             std::unique_ptr<Service> service) {
    Hub& hub = TheHub();
    std::lock_guard lock(hub.mutex);
    return std::exchange(hub.*slot, std::move(service));
}

}  // namespace

ads::AdService& ServiceHub::Ads() {
    return Get(&Hub::ads, [](Hub&) -> std::unique_ptr<ads::AdService> {
        return std::make_unique<ads::HouseAdService>(
            std::make_unique<ads::HeadlessHouseAdPresenter>());
    });
}

analytics::EventAnalytics& ServiceHub::EventAnalytics() {
    return Get(&Hub::eventAnalytics, [](Hub& hub) -> std::unique_ptr<analytics::EventAnalytics> {
        return std::make_unique<analytics::LocalEventAnalytics>(hub.LogFile(),
                                                                analytics::PushInboxSettings{});
    });
}

analytics::MobileAnalytics& ServiceHub::MobileAnalytics() {
    return Get(&Hub::mobileAnalytics, [](Hub& hub) -> std::unique_ptr<analytics::MobileAnalytics> {
        return std::make_unique<analytics::LocalMobileAnalytics>(hub.LogFile());
    });
}

analytics::EngineAnalytics& ServiceHub::EngineAnalytics() {
    return Get(&Hub::engineAnalytics, [](Hub& hub) -> std::unique_ptr<analytics::EngineAnalytics> {
        return std::make_unique<analytics::LocalEngineAnalytics>(hub.LogFile());
    });
}

analytics::FurtherAnalytics& ServiceHub::FurtherAnalytics() {
    return Get(&Hub::furtherAnalytics,
               [](Hub& hub) -> std::unique_ptr<analytics::FurtherAnalytics> {
                   return std::make_unique<analytics::LocalFurtherAnalytics>(hub.LogFile());
               });
}

share::ShareSheet& ServiceHub::Share() {
    return Get(&Hub::share, [](Hub&) -> std::unique_ptr<share::ShareSheet> {
        return std::make_unique<share::ClipboardShareSheet>();
    });
}

notifications::LocalNotifications& ServiceHub::Notifications() {
    return Get(&Hub::notifications, [](Hub&) -> std::unique_ptr<notifications::LocalNotifications> {
        return std::make_unique<notifications::DesktopNotifications>();
    });
}

store::StoreService& ServiceHub::Store() {
    return Get(&Hub::store, [](Hub&) -> std::unique_ptr<store::StoreService> {
        return store::MakeLocalStore(std::make_unique<store::HeadlessTestStorePresenter>());
    });
}

backend::BackendService& ServiceHub::Backend() {
    // The written return type is needed here: the two returns make different classes, and both
    // must convert to the slot's base type.
    return Get(&Hub::backend, [](Hub&) -> std::unique_ptr<backend::BackendService> {
        // Read each time the slot is filled, not on each use: a backend already made keeps the
        // settings it was given.
        http::GameServerSettings server = http::GameServerSettings::FromBuild();
        if (server.url.empty()) {
            return std::make_unique<backend::UnreachableBackend>();
        }
        return std::make_unique<backend::HttpBackend>(std::move(server));
    });
}

social::SocialNetwork& ServiceHub::Social() {
    return Get(&Hub::social, [](Hub&) -> std::unique_ptr<social::SocialNetwork> {
        // Runs under Get's lock, which works because MakeLocalSocialNetwork doesn't touch the hub.
        return MakeLocalSocialNetwork(std::make_unique<social::HeadlessSocialLoginPresenter>());
    });
}

// Must stay free of hub getters and setters, since Social calls it with the mutex held. It doesn't
// install its result: a caller with its own presenter passes what this returns to SetSocial.
std::unique_ptr<social::SocialNetwork> ServiceHub::MakeLocalSocialNetwork(
    std::unique_ptr<social::SocialLoginPresenter> presenter) {
    http::GameServerSettings server = http::GameServerSettings::FromBuild();
    if (server.url.empty()) {
        // Without a server there is no sign-in to present, so `presenter` is destroyed unused on
        // return.
        return std::make_unique<social::UnreachableSocialNetwork>();
    }
    return std::make_unique<social::ServerSocialNetwork>(std::move(server), std::move(presenter));
}

// This and the other setters share the shape of ScopedService's Setter, a plain function pointer
// taking and returning a unique_ptr, so each can be handed to a scope by address.
std::unique_ptr<backend::BackendService> ServiceHub::SetBackend(
    std::unique_ptr<backend::BackendService> service) {
    return Set(&Hub::backend, std::move(service));
}

std::unique_ptr<social::SocialNetwork> ServiceHub::SetSocial(
    std::unique_ptr<social::SocialNetwork> service) {
    return Set(&Hub::social, std::move(service));
}

std::unique_ptr<ads::AdService> ServiceHub::SetAds(std::unique_ptr<ads::AdService> service) {
    return Set(&Hub::ads, std::move(service));
}

std::unique_ptr<analytics::EventAnalytics> ServiceHub::SetEventAnalytics(
    std::unique_ptr<analytics::EventAnalytics> service) {
    return Set(&Hub::eventAnalytics, std::move(service));
}

std::unique_ptr<analytics::MobileAnalytics> ServiceHub::SetMobileAnalytics(
    std::unique_ptr<analytics::MobileAnalytics> service) {
    return Set(&Hub::mobileAnalytics, std::move(service));
}

std::unique_ptr<analytics::EngineAnalytics> ServiceHub::SetEngineAnalytics(
    std::unique_ptr<analytics::EngineAnalytics> service) {
    return Set(&Hub::engineAnalytics, std::move(service));
}

std::unique_ptr<analytics::FurtherAnalytics> ServiceHub::SetFurtherAnalytics(
    std::unique_ptr<analytics::FurtherAnalytics> service) {
    return Set(&Hub::furtherAnalytics, std::move(service));
}

std::unique_ptr<notifications::LocalNotifications> ServiceHub::SetNotifications(
    std::unique_ptr<notifications::LocalNotifications> service) {
    return Set(&Hub::notifications, std::move(service));
}

std::unique_ptr<share::ShareSheet> ServiceHub::SetShare(
    std::unique_ptr<share::ShareSheet> service) {
    return Set(&Hub::share, std::move(service));
}

std::unique_ptr<store::StoreService> ServiceHub::SetStore(
    std::unique_ptr<store::StoreService> service) {
    return Set(&Hub::store, std::move(service));
}

web::WebClient& ServiceHub::Web() {
    return Get(&Hub::web, [](Hub&) -> std::unique_ptr<web::WebClient> {
        return std::make_unique<web::HttpWebClient>();
    });
}

std::unique_ptr<web::WebClient> ServiceHub::SetWeb(std::unique_ptr<web::WebClient> service) {
    return Set(&Hub::web, std::move(service));
}

// Each getter releases the hub's lock before its Flush begins, so a slow flush doesn't block other
// users of the hub. A slot that is still empty gets its local service made here, just to be
// flushed.
void ServiceHub::FlushAnalytics() {
    EventAnalytics().Flush();
    MobileAnalytics().Flush();
    EngineAnalytics().Flush();
    FurtherAnalytics().Flush();
}

}  // namespace services
