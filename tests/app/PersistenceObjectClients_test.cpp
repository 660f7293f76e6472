#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/FirebaseManager.h"
#include "app/PersistenceObject.h"
#include "app/ServiceTemplates.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "services/ScopedService.h"
#include "services/ServiceHub.h"
#include "services/backend/HttpBackend.h"
#include "services/social/HeadlessSocialLoginPresenter.h"
#include "services/social/ServerSocialNetwork.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/LoggedLines.h"
#include "tests/support/ServiceFakes.h"

namespace {

// The game's own clients of its server, at an address where nothing answers: the start-up
// needs none of it.
services::http::GameServerSettings NoServer() {
    return {"http://127.0.0.1:9", std::chrono::seconds(1)};
}

class PersistenceObjectClientsTest : public ::testing::Test {
protected:
    PersistenceObjectClientsTest() {
        testing_support::ResetApplicationState();
        ServiceTemplates::Register(runner.engine());
    }
    ~PersistenceObjectClientsTest() override {
        FirebaseManager::instance().SetForTests(false, false);
    }

    // The folder first: the backend client reads its kept session as it is made.
    engine::TempDataFolder dataFolder;
    testing_support::ServiceFakes fakes;
    testing_support::LoggedLines log;
    services::ScopedService<services::backend::BackendService> backend{
        &services::ServiceHub::SetBackend,
        std::make_unique<services::backend::HttpBackend>(NoServer())};
    services::social::ServerSocialNetwork* social = nullptr;
    services::ScopedService<services::social::SocialNetwork> socialScope{
        &services::ServiceHub::SetSocial, [this] {
            auto owned = std::make_unique<services::social::ServerSocialNetwork>(
                NoServer(), std::make_unique<services::social::HeadlessSocialLoginPresenter>());
            social = owned.get();
            return owned;
        }()};
    engine::HeadlessRunner runner;
};

// Step 3 starts the backend client and step 8 the social network, which reports the app as
// activated once it has started; neither waits for a server.
TEST_F(PersistenceObjectClientsTest, StartUpStartsBothClientsWithoutTheServer) {
    PersistenceObject::CreateObject(runner.engine(), {});
    EXPECT_FALSE(FirebaseManager::instance().Ready());
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_FALSE(social->appActivated());
    runner.Step(3);
    EXPECT_TRUE(FirebaseManager::instance().Ready());
    EXPECT_FALSE(FirebaseManager::instance().Authenticated());
    EXPECT_TRUE(social->appActivated());
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
