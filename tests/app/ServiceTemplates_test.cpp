/*
 * Runs the service objects made from the registered templates against fake services and compares
 * the calls those fakes record. A test instantiates a template by name, steps the headless runner
 * so the object gets its first frames, then reads the recorded lines. The objects keep an instance
 * pointer and a process-wide started flag, so the tests also destroy and remake them to show that
 * the service start is not repeated.
 */
#include "app/ServiceTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AdsManager.h"
#include "app/DevToDevPersistenceObject.h"
#include "app/FurtherAnalyticsObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/platform/Log.h"
#include "tests/support/ServiceFakes.h"

namespace {

using Lines = std::vector<std::string>;

class ServiceTemplatesTest : public ::testing::Test {
protected:
    // The started flags are static and outlive a test, so they are cleared here; otherwise a later
    // test in the same process would see no start. Registration comes before any Make, which looks
    // templates up by name.
    ServiceTemplatesTest() {
        DevToDevPersistenceObject::wasInitialized = false;
        FurtherAnalyticsObject::wasStarted = false;
        ServiceTemplates::Register(engine());
    }

    engine::Engine& engine() { return runner.engine(); }
    engine::GameObject* Make(std::string_view name) {
        return engine().Instantiate(name, engine::Vector3{});
    }

    // Declared before the runner, so the fakes exist when the engine is built and are still there
    // when it is torn down.
    testing_support::ServiceFakes fakes;
    engine::HeadlessRunner runner;
};

TEST_F(ServiceTemplatesTest, TheApplicationObjectCanMakeEachServiceObject) {
    Make(ServiceTemplates::kAdsManager);
    Make(ServiceTemplates::kFurtherAnalyticsObject);
    Make(ServiceTemplates::kDevToDevPersistenceObject);
    runner.Step(2);
    EXPECT_NE(AdsManager::instance(), nullptr);
    EXPECT_NE(FurtherAnalyticsObject::instance(), nullptr);
    EXPECT_NE(DevToDevPersistenceObject::instance(), nullptr);
    EXPECT_EQ(fakes.adService->starts().size(), 1u);
    EXPECT_EQ(fakes.analytics->Lines("furtherAnalytics"), (Lines{"furtherAnalytics.initialize"}));
}

// Once per process: push handlers, sender id, push on, icons, then the start itself.
TEST_F(ServiceTemplatesTest, TheEventAnalyticsObjectWiresPushAndStartsTheServiceOnItsFirstFrame) {
    Make(ServiceTemplates::kDevToDevPersistenceObject);
    // Instantiating alone records nothing; the calls come with the first step.
    EXPECT_TRUE(fakes.analytics->Lines().empty());
    runner.Step();
    const Lines started = {
        R"(eventAnalytics.setPushHandlers {"opened":true,"received":true,"tokenFailed":true,"tokenReceived":true})",
        R"(eventAnalytics.setPushSenderId {"senderIdGiven":false})",
        R"(eventAnalytics.setPushEnabled {"enabled":true})",
        R"(eventAnalytics.setPushIcons {"large":"notification_large","small":"notification_small"})",
        R"(eventAnalytics.initialize {"appIdGiven":false,"secretGiven":false})",
    };
    EXPECT_EQ(fakes.analytics->Lines(), started);
    EXPECT_TRUE(DevToDevPersistenceObject::wasInitialized);
    // The handlers are the notifications manager's, which tell the analytics nothing.
    const services::analytics::PushHandlers& handlers = fakes.eventAnalytics->pushHandlers();
    // Called directly, as the service would do it. The comparison with the same five lines at the
    // end of the test shows that none of these calls added one.
    handlers.received({{"hasReward", "true"}});
    handlers.opened({"title", "text", {}}, "open");
    handlers.tokenFailed("no network");
    handlers.tokenReceived("token");

    // A second copy removes itself; a copy made after the first one is gone starts nothing.
    DevToDevPersistenceObject* first = DevToDevPersistenceObject::instance();
    Make(ServiceTemplates::kDevToDevPersistenceObject);
    runner.Step(2);
    EXPECT_EQ(DevToDevPersistenceObject::instance(), first);
    // Destroying the first object frees the instance slot but leaves wasInitialized set, so the
    // next copy becomes the instance without adding a line.
    engine().Destroy(&first->gameObject());
    runner.Step();
    Make(ServiceTemplates::kDevToDevPersistenceObject);
    runner.Step(2);
    EXPECT_NE(DevToDevPersistenceObject::instance(), nullptr);
    EXPECT_EQ(fakes.analytics->Lines(), started);
}

// Covers both ways to a repeat: two copies alive together, then a third made after the first is
// destroyed. One initialize line is expected for all three.
TEST_F(ServiceTemplatesTest, TheFurtherAnalyticsIsStartedOncePerProcess) {
    engine::GameObject* first = Make(ServiceTemplates::kFurtherAnalyticsObject);
    Make(ServiceTemplates::kFurtherAnalyticsObject);
    runner.Step();
    engine().Destroy(first);
    runner.Step();
    Make(ServiceTemplates::kFurtherAnalyticsObject);
    runner.Step();
    EXPECT_EQ(fakes.analytics->Lines("furtherAnalytics"), (Lines{"furtherAnalytics.initialize"}));
}

}  // namespace
