/*
 * Checks how the manager starts its backend client and follows the sign-in state. Init asks the
 * backend for a dependency check; when that succeeds the manager becomes ready and registers a
 * listener, whose calls then set the authenticated state. Two tests use a fake that answers a
 * frame later, and the last uses the real HTTP client with a saved session. The manager is shared
 * by the whole process, so the fixture resets its state before and after each test.
 */
#include "app/FirebaseManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "services/CallbackQueue.h"
#include "services/ScopedService.h"
#include "services/ServiceHub.h"
#include "services/backend/BackendSession.h"
#include "services/backend/HttpBackend.h"
#include "tests/support/LoggedLines.h"

namespace {

using services::backend::BackendService;
using Lines = std::vector<std::string>;

// A backend whose dependency check answers as the test says, a frame after it is asked.
class CheckedBackend final : public BackendService {
public:
    explicit CheckedBackend(bool ok) : ok_(ok) {}

    void CheckDependencies(std::function<void(bool, std::string)> done) override {
        ++checks;
        callbacks_.Post(
            [this, done = std::move(done)] { done(ok_, ok_ ? "Available" : "UnavailableOther"); });
    }
    void SetAuthStateListener(std::function<void(bool)> set) override {
        listener = std::move(set);
        // The first report is posted, not made inside the registration, and says that nobody is
        // signed in. It runs the stored member, so the same listener can be called again by a
        // test.
        callbacks_.Post([this] { listener(false); });
    }
    std::optional<services::backend::BackendUser> CurrentUser() const override {
        // There is no user even after the listener reported true, so a test that sees the manager
        // authenticated knows the state came from the listener.
        return std::nullopt;
    }
    void SignInWithSocialToken(const std::string&,
                               std::function<void(services::backend::SignInResult)>) override {}
    void SignOut() override {}
    void CallFunction(const std::string&, const nlohmann::json&,
                      std::function<void(services::backend::FunctionResult)>) override {}

    int checks = 0;
    // Stays empty until the manager registers, which is how a test tells whether registration
    // happened.
    std::function<void(bool)> listener;

private:
    bool ok_;
    services::CallbackQueue callbacks_;
};

class FirebaseManagerTest : public ::testing::Test {
protected:
    FirebaseManagerTest() { manager().SetForTests(false, false); }
    ~FirebaseManagerTest() override { manager().SetForTests(false, false); }

    static FirebaseManager& manager() { return FirebaseManager::instance(); }

    CheckedBackend& Install(bool ok) {
        auto owned = std::make_unique<CheckedBackend>(ok);
        // The reference is taken before ownership moves away. It stays valid because the object
        // itself does not move, and lasts until the scope is replaced or the fixture ends.
        CheckedBackend& backend = *owned;
        scope_ = std::make_unique<services::ScopedService<BackendService>>(
            &services::ServiceHub::SetBackend, std::move(owned));
        return backend;
    }

    testing_support::LoggedLines log;
    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;

private:
    std::unique_ptr<services::ScopedService<BackendService>> scope_;
};

TEST_F(FirebaseManagerTest, InitTwiceChecksOnceAndTheSignInStateFollowsTheClient) {
    CheckedBackend& backend = Install(true);
    manager().Init();
    // No frame has run, so the manager is not ready yet; it must remember that a check is pending,
    // or the count would be 2.
    manager().Init();  // while the first check runs
    EXPECT_EQ(backend.checks, 1);
    EXPECT_FALSE(manager().Ready());
    // Two frames are needed: the first delivers the check's answer, upon which the listener is
    // registered, and the second delivers its first report.
    runner.Step(2);
    EXPECT_TRUE(manager().Ready());
    EXPECT_FALSE(manager().ReadyAndAuthenticated());
    manager().Init();  // ready: nothing more
    runner.Step();
    EXPECT_EQ(backend.checks, 1);
    EXPECT_EQ(&manager().Functions(), &backend);

    ASSERT_TRUE(backend.listener);
    backend.listener(true);
    EXPECT_TRUE(manager().ReadyAndAuthenticated());
    // A repeated report is not filtered out: it gives a second "authenticated" line in the log
    // below.
    backend.listener(true);
    backend.listener(false);
    EXPECT_FALSE(manager().Authenticated());
    // The first line comes from the report posted at registration, the other three from the direct
    // calls with true, true and false.
    EXPECT_EQ(log.Of(engine::Log::Level::Info),
              (Lines{"Firebase user NOT authenticated", "Firebase user authenticated",
                     "Firebase user authenticated", "Firebase user NOT authenticated"}));
}

TEST_F(FirebaseManagerTest, AFailedCheckLeavesTheRunWithoutTheClient) {
    CheckedBackend& backend = Install(false);
    manager().Init();
    runner.Step(2);
    EXPECT_FALSE(manager().Ready());
    // After a failed check no listener may be registered, so no sign-in report can reach the
    // manager.
    EXPECT_FALSE(backend.listener);
    EXPECT_EQ(log.Errors(), Lines{"Could not resolve all Firebase dependencies: UnavailableOther"});
}

// The game's own client, with a session an earlier run kept: signed in at start without a word
// to the server.
TEST_F(FirebaseManagerTest, ASessionKeptFromTheLastRunSignsInAtStart) {
    services::backend::BackendSession kept;
    kept.token = std::string(64, 'c');
    kept.user = {"user28", "Ann"};
    // The session is written before the client is built, so it is on disk whenever the client
    // comes to look for it.
    ASSERT_TRUE(kept.Save());
    // A scope of its own, since Install builds only the fake backend.
    services::ScopedService<BackendService> scope(
        &services::ServiceHub::SetBackend,
        std::make_unique<services::backend::HttpBackend>(
            services::http::GameServerSettings{"http://127.0.0.1:9", std::chrono::seconds(1)}));
    manager().Init();
    runner.Step(3);
    EXPECT_TRUE(manager().ReadyAndAuthenticated());
    EXPECT_EQ(manager().Autch().CurrentUser()->userId, "user28");
    // Exactly one line is expected: the kept session must not first be reported as not
    // authenticated.
    EXPECT_EQ(log.Of(engine::Log::Level::Info), Lines{"Firebase user authenticated"});
}

}  // namespace
