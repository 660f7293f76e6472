#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FirebaseManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "services/ScopedService.h"
#include "services/ServiceHub.h"
#include "services/backend/FakeBackendService.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/ServiceFakes.h"

namespace {

using services::backend::FakeBackendService;

// The application object runs the sync step late in every frame: the run's first check goes
// out once the backend can be reached, and another after each return from the background.
TEST(SyncWiringTest, TheApplicationChecksTheServerAtStartAndAfterEachResume) {
    engine::TempDataFolder folder;
    testing_support::ServiceFakes fakes;
    auto owned = std::make_unique<FakeBackendService>();
    FakeBackendService& backend = *owned;
    services::ScopedService<services::backend::BackendService> scope(
        &services::ServiceHub::SetBackend, std::move(owned));
    backend.SetSignedIn(services::backend::BackendUser{"uid-ann", "Ann"});
    // The start-up's dependency check fails, so the client is ready only when the test says.
    backend.SetDependencyCheck(false, "Unavailable");
    engine::HeadlessRunner runner;
    testing_support::ResetApplicationState();
    PersistenceObject::CreateObject(runner.engine(), {});
    ProfileManager::instance().profile.onlineProfile = true;
    ProfileManager::instance().profile.onlineProfileId = "uid-ann";
    runner.Step(10);
    EXPECT_TRUE(backend.calls().empty()) << "the backend client is not ready";

    FirebaseManager::instance().SetForTests(true, true);
    runner.Step(10);
    EXPECT_EQ(backend.CallNames(), (std::vector<std::string>{"IsValidProfile", "AddNewProfile"}));
    runner.engine().SetApplicationPaused(true);
    runner.engine().SetApplicationPaused(false);
    runner.Step(10);
    EXPECT_EQ(backend.CallNames(),
              (std::vector<std::string>{"IsValidProfile", "AddNewProfile", "IsValidProfile"}));
    EXPECT_TRUE(backend.overlaps().empty());
    FirebaseManager::instance().SetForTests(false, false);
}

}  // namespace
