/*
 * Checks which services ServiceHub hands out by default, that one can be replaced for a limited
 * scope, and that flushed analytics reach their log file. The hub is reached through static calls,
 * so its services are shared by the tests in this program, and a replacement has to be undone
 * before a test ends.
 */
#include "services/ServiceHub.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "services/ScopedService.h"
#include "services/ads/FakeAdService.h"
#include "services/ads/HouseAdService.h"
#include "services/analytics/LocalEngineAnalytics.h"
#include "services/analytics/LocalEventAnalytics.h"
#include "services/analytics/LocalFurtherAnalytics.h"
#include "services/analytics/LocalMobileAnalytics.h"
#include "services/notifications/DesktopNotifications.h"
#include "services/share/ClipboardShareSheet.h"
#include "services/store/TestStore.h"

namespace {

using services::ServiceHub;

TEST(ServiceHubTest, TheLocalServicesComeOutOfTheBoxAndAFakeOnlyForItsScope) {
    // The cast yields null when the hub holds any other class, so each check pins the concrete
    // type behind the interface.
    EXPECT_NE(dynamic_cast<services::ads::HouseAdService*>(&ServiceHub::Ads()), nullptr);
    EXPECT_NE(
        dynamic_cast<services::analytics::LocalEventAnalytics*>(&ServiceHub::EventAnalytics()),
        nullptr);
    EXPECT_NE(
        dynamic_cast<services::analytics::LocalMobileAnalytics*>(&ServiceHub::MobileAnalytics()),
        nullptr);
    EXPECT_NE(
        dynamic_cast<services::analytics::LocalEngineAnalytics*>(&ServiceHub::EngineAnalytics()),
        nullptr);
    EXPECT_NE(
        dynamic_cast<services::analytics::LocalFurtherAnalytics*>(&ServiceHub::FurtherAnalytics()),
        nullptr);
    EXPECT_NE(dynamic_cast<services::share::ClipboardShareSheet*>(&ServiceHub::Share()), nullptr);
    EXPECT_NE(
        dynamic_cast<services::notifications::DesktopNotifications*>(&ServiceHub::Notifications()),
        nullptr);
    EXPECT_NE(dynamic_cast<services::store::TestStore*>(&ServiceHub::Store()), nullptr)
        << "the build's test store is on by default";

    // The address is kept so that the last check demands the very same object back, not just
    // another ad service of the same type.
    services::ads::AdService* local = &ServiceHub::Ads();
    {
        auto owned = std::make_unique<services::ads::FakeAdService>();
        // The plain pointer is taken before ownership moves into the scope, since owned is null
        // after that.
        services::ads::FakeAdService* fake = owned.get();
        services::ScopedService<services::ads::AdService> scope(&ServiceHub::SetAds,
                                                                std::move(owned));
        EXPECT_EQ(&ServiceHub::Ads(), fake);
    }
    EXPECT_EQ(&ServiceHub::Ads(), local);
}

// The four local analytics services share one log file in the data folder; going to the
// background sends what waits in its buffer.
TEST(ServiceHubTest, FlushingTheAnalyticsWritesTheLocalLogFile) {
    // The data folder is set up before any event is logged, so that the log file read below is the
    // one inside it.
    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    ServiceHub::EventAnalytics().CustomEvent("MapShow", {});
    ServiceHub::MobileAnalytics().LogEvent("login", {});
    ServiceHub::FlushAnalytics();

    // The services are still alive at this point, so the lines can be in the file only if the
    // flush wrote them out.
    std::ifstream in(folder.path() / "analytics.jsonl");
    std::string first;
    std::string second;
    // Lines are expected in the order of the calls. If the file is missing, both strings stay
    // empty and the searches below fail.
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(first.find(R"("service":"eventAnalytics","call":"customEvent","event":"MapShow")"),
              std::string::npos)
        << first;
    EXPECT_NE(second.find(R"("service":"mobileAnalytics","call":"logEvent","event":"login")"),
              std::string::npos)
        << second;
}

}  // namespace
