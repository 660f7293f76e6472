#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/sync/SyncFixture.h"

namespace {

using namespace sync_test;
using services::social::FakeSocialNetwork;

json Level(bool passed, int attempts, int best, int stars) {
    return {{"PS", passed}, {"AT", attempts}, {"BS", best}, {"ST", stars}};
}

class SignInTest : public SyncFixture {
public:
    // Signs in through the driver and lets it settle; the error the callback got, if it came.
    std::optional<bool> SignIn() {
        std::optional<bool> error;
        sync.AuthenticateWithFacebook([&error](bool failed) { error = failed; });
        Settle();
        Settle();
        return error;
    }
    static void PassLevels(int from, int to) {
        for (int n = from; n <= to; ++n) {
            profile().levelStats[static_cast<size_t>(n)].passed = true;
        }
    }
    static std::vector<int> PassedLevels() {
        std::vector<int> passed;
        for (int n = 1; n < 1000; ++n) {
            if (profile().levelStats[static_cast<size_t>(n)].passed) {
                passed.push_back(n);
            }
        }
        return passed;
    }
};

// Who signs in decides what happens to the queue: another account than the one the profile
// was online with empties it and has the next check take the server's progress; the same
// account, or any after the profile was offline, keeps it. An offline profile with ad removal
// queues the purchase for the server; a switch between accounts does not carry it over.
TEST_F(SignInTest, WhoSignsInDecidesWhatHappensToTheQueue) {
    struct Case {
        const char* name;
        bool online;
        std::string previousId;
        std::string userId;
        bool removeAds;
        bool cleared;
        bool switched;
        int32_t removeAdsQueued;
    };
    const std::vector<Case> cases = {
        {"the same account again", true, kAnn.userId, kAnn.userId, true, false, false, 0},
        {"another account", true, kAnn.userId, kBo.userId, true, true, true, 0},
        {"offline, first sign-in", false, "", kAnn.userId, false, false, false, 0},
        {"offline with ad removal", false, "", kBo.userId, true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ResetSyncManager();
        ProfileManager::instance().ClearProfile();
        profile().onlineProfile = c.online;
        profile().onlineProfileId = c.previousId;
        profile().removeAds = c.removeAds;
        queue().coins = 5;
        queue().timestamp = 9;
        sync.mustCheckProfileOnServer = false;
        const uint64_t saves = ProfileManager::instance().saves();

        sync.ProcessAuthentication(c.userId);
        EXPECT_TRUE(profile().onlineProfile);
        EXPECT_EQ(profile().onlineProfileId, c.userId);
        EXPECT_GT(ProfileManager::instance().saves(), saves);
        EXPECT_EQ(queue().coins, c.cleared ? 0 : 5);
        EXPECT_EQ(queue().timestamp, 9) << "a switch keeps the stamp; its check downloads anyway";
        EXPECT_EQ(sync.switchToAnotherProfile, c.switched);
        EXPECT_EQ(queue().removeAds, c.removeAdsQueued);
        EXPECT_TRUE(sync.mustCheckProfileOnServer);
    }
}

TEST_F(SignInTest, SigningInAgainWithTheSameAccountKeepsEverythingAndChecksTheServer) {
    queue().timestamp = PutOnServer(ProfileData(300));
    sync.mustCheckProfileOnServer = false;
    sync.DeltaEvent(TQD::COINS, 5);
    backend->HoldNext("IsValidProfile");  // the chain waits; the sign-in with it
    runner.Step();
    social->SetPlayer("1001", "Ann");

    std::optional<bool> error;
    sync.AuthenticateWithFacebook([&](bool failed) { error = failed; });
    runner.Step(10);
    EXPECT_EQ(backend->CountOf(FakeBackendService::kSignIn), 0) << "waits for the chain";
    EXPECT_TRUE(sync.busy) << "the chain's own flag stays";
    backend->ReleaseHeld();
    Settle();
    Settle();
    ASSERT_EQ(error, false);
    EXPECT_EQ(backend->signInTokens(),
              std::vector<std::string>{FakeSocialNetwork::TokenFor("1001")});
    EXPECT_FALSE(sync.switchToAnotherProfile);
    EXPECT_EQ(backend->CallNames(),
              (std::vector<std::string>{"IsValidProfile", "UpdateProfile",
                                        FakeBackendService::kSignIn, "IsValidProfile"}));
    EXPECT_EQ(ServerProfile().at("coins"), 305);
    EXPECT_EQ(profile().onlineProfileId, Ann());
}

// Another account's progress replaces this one's, and nothing queued for the account left
// reaches the new one.
TEST_F(SignInTest, SigningInWithAnotherAccountTakesItsProgressAndSendsNothingOfTheOld) {
    PassLevels(1, 10);
    PutOnServer(ProfileData(500), {{"L_3", Level(true, 0, 300, 2)}}, kBo.userId);
    queue().timestamp = PutOnServer(ProfileData());
    sync.mustCheckProfileOnServer = false;
    sync.DeltaEvent(TQD::COINS, 40);
    backend->SignInAs(kBo);
    sync.AuthenticateWithFacebook(nullptr);
    runner.Step();  // the sign-in goes out before the step would start a chain
    Settle();
    Settle();
    EXPECT_EQ(profile().onlineProfileId, kBo.userId);
    EXPECT_EQ(PassedLevels(), std::vector<int>{3});
    EXPECT_EQ(profile().coins, 500);
    EXPECT_FALSE(sync.switchToAnotherProfile);
    EXPECT_EQ(ServerProfile(kBo.userId).at("coins"), 500) << "Ann's coins stay Ann's";
    EXPECT_EQ(ServerProfile().at("coins"), 100);
    EXPECT_EQ(backend->CountOf("UpdateProfile"), 0);
    EXPECT_EQ(queue().timestamp, backend->server().SaveTimestamp(kBo.userId));
}

// After a disconnect any account may sign in: the device keeps its progress and merges it with
// the server's, as at a first sign-in.
TEST_F(SignInTest, AfterADisconnectASignInKeepsTheLocalProgress) {
    PassLevels(1, 5);
    profile().coins = 300;
    queue().timestamp = PutOnServer(ProfileData(300));
    sync.switchToAnotherProfile = true;  // a switch not merged yet goes with the account
    sync.DeltaEvent(TQD::MANA, 5);

    sync.Disconnect();
    EXPECT_FALSE(profile().onlineProfile);
    EXPECT_EQ(profile().onlineProfileId, "");
    EXPECT_EQ(queue(), TransactionsQueue()) << "empty, and no timestamp";
    EXPECT_EQ(backend->signOutCount(), 1);
    EXPECT_FALSE(sync.switchToAnotherProfile);
    runner.Step(30);
    EXPECT_FALSE(FirebaseManager::instance().Authenticated());
    EXPECT_TRUE(backend->calls().empty());

    PutOnServer(ProfileData(50), {{"L_7", Level(true, 0, 100, 1)}}, kBo.userId);
    backend->SignInAs(kBo);
    ASSERT_EQ(SignIn(), false);
    EXPECT_EQ(profile().onlineProfileId, kBo.userId);
    EXPECT_EQ(PassedLevels(), (std::vector<int>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(profile().coins, 50);
    EXPECT_EQ(backend->CallNames(),
              (std::vector<std::string>{FakeBackendService::kSignIn, "IsValidProfile",
                                        "DownloadProfile"}));
}

// Ad removal bought while offline reaches the server at the sign-in, and the merge that follows
// keeps it; a switch to an account without it takes it away.
TEST_F(SignInTest, AdRemovalBoughtOfflineReachesTheServer) {
    profile().onlineProfile = false;
    profile().onlineProfileId.clear();
    profile().removeAds = true;
    PutOnServer(ProfileData());
    ASSERT_EQ(SignIn(), false);
    EXPECT_TRUE(profile().removeAds);
    EXPECT_EQ(ServerProfile().at("removeAds"), true);
    EXPECT_EQ(backend->CallNames(),
              (std::vector<std::string>{FakeBackendService::kSignIn, "IsValidProfile",
                                        "DownloadProfile", "UpdateProfile"}));

    PutOnServer(ProfileData(), json::object(), kBo.userId);
    backend->SignInAs(kBo);
    ASSERT_EQ(SignIn(), false);
    EXPECT_FALSE(profile().removeAds);
    EXPECT_EQ(ServerProfile(kBo.userId).at("removeAds"), false);
}

TEST_F(SignInTest, AFailedSignInChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(SignInTest&)> script;
    };
    const std::vector<Case> cases = {
        {"faulted", [](SignInTest& t) { t.backend->FaultNext(FakeBackendService::kSignIn); }},
        {"cancelled", [](SignInTest& t) { t.backend->CancelNext(FakeBackendService::kSignIn); }},
        {"no social token", [](SignInTest& t) { t.social->SetLoggedIn(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ResetSyncManager();
        ProfileManager::instance().ClearProfile();
        social->SetLoggedIn(true);
        c.script(*this);
        const Profile before = profile();
        EXPECT_EQ(SignIn(), true);
        EXPECT_EQ(profile(), before);
        EXPECT_FALSE(sync.signingIn);
    }
}

TEST_F(SignInTest, OtherProvidersAndASecondSignInAtOnceReportAnError) {
    std::vector<bool> errors;
    sync.AuthenticateWithApple("client", "user", "code", [&](bool e) { errors.push_back(e); });
    sync.AuthenticateWithGoogle("code", "Ann", "uri", "user", [&](bool e) { errors.push_back(e); });
    EXPECT_EQ(errors, (std::vector<bool>{true, true}));
    sync.AuthenticateWithFacebook([&](bool e) { errors.push_back(e); });
    sync.AuthenticateWithFacebook([&](bool e) { errors.push_back(e); });
    EXPECT_EQ(errors, (std::vector<bool>{true, true, true}));
    Settle();
    EXPECT_EQ(errors, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(backend->CountOf(FakeBackendService::kSignIn), 1);
}

// The token goes from the social network to the backend and nowhere else.
TEST_F(SignInTest, TheTokenReachesNeitherTheLogNorTheFiles) {
    DatabaseManager::logingEnabled = true;
    profile().onlineProfile = false;
    ASSERT_EQ(SignIn(), false);
    const std::string token = FakeSocialNetwork::TokenFor("1001");
    for (const std::string& line : logged) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
    for (const char* file : {"/profile1.dat", "/transactions1.dat"}) {
        const auto bytes = engine::DataFolder::Default().Read(file);
        ASSERT_TRUE(bytes.ok()) << file;
        const std::string content(bytes->begin(), bytes->end());
        EXPECT_EQ(content.find(token), std::string::npos) << file;
    }
}

}  // namespace
