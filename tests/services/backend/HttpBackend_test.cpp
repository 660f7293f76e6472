#include "services/backend/HttpBackend.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "services/backend/BackendSession.h"
#include "services/social/HeadlessSocialLoginPresenter.h"
#include "services/social/ServerSocialNetwork.h"
#include "tests/services/GameServerHarness.h"
#include "tests/support/LoggedLines.h"

namespace {

using game_server_testing::Await;
using game_server_testing::LocalGameServer;
using game_server_testing::StubServer;
using nlohmann::json;
using services::backend::BackendSession;
using services::backend::CallStatus;
using services::backend::FunctionResult;
using services::backend::HttpBackend;
using services::backend::SignInResult;

json WholeProfile(int coins) {
    const json level = {{"PS", true}, {"AT", 1}, {"BS", 1500}, {"ST", 2}};
    return {{"userData", {{"language", "English"}, {"maxLevel", 1}}},
            {"profileData",
             {{"coins", coins},
              {"mana", 20},
              {"powerup1", 1},
              {"powerup2", 0},
              {"powerup3", 0},
              {"powerup4", 0},
              {"powerup5", 0},
              {"removeAds", false},
              {"monster", 0},
              {"daylyRewardState", ""},
              {"missionState",
               {{"missionType", 0},
                {"missionId", 0},
                {"missionRewardsSets", ""},
                {"missionTresholds", ""},
                {"actMissionValue", 0},
                {"missionEndTimestamp", 0},
                {"missionSuccess", false}}}}},
            {"levelsData", {{"L_1", level}}}};
}

class HttpBackendTest : public ::testing::Test {
protected:
    std::unique_ptr<HttpBackend> MakeBackend(
        const std::string& url, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        auto backend =
            std::make_unique<HttpBackend>(services::http::GameServerSettings{url, timeout});
        backend->SetAuthStateListener([this](bool signedIn) { heard.push_back(signedIn); });
        return backend;
    }

    SignInResult SignIn(HttpBackend& backend, const std::string& socialToken) {
        std::optional<SignInResult> got;
        backend.SignInWithSocialToken(socialToken, [&](SignInResult result) { got = result; });
        EXPECT_TRUE(Await(runner, [&] { return got.has_value(); }));
        return got.value_or(SignInResult{});
    }

    FunctionResult Call(HttpBackend& backend, const std::string& name, const json& data = nullptr) {
        std::optional<FunctionResult> got;
        backend.CallFunction(name, data, [&](FunctionResult result) { got = result; });
        EXPECT_TRUE(Await(runner, [&] { return got.has_value(); })) << name;
        return got.value_or(FunctionResult{});
    }

    // A session as a sign-in on an earlier run left it, for the tests against stubs.
    static void KeepSession() {
        BackendSession session;
        session.token = std::string(64, '7');
        session.user = {"u1", "Gil"};
        ASSERT_TRUE(session.Save());
    }

    std::string KeptToken() const {
        const std::optional<BackendSession> kept = BackendSession::Load();
        return kept ? kept->token : std::string();
    }

    // Declared first: the log keeps every line of the test, the folder outlives the clients.
    testing_support::LoggedLines log;
    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    std::vector<bool> heard;
};

TEST_F(HttpBackendTest, DependencyCheckNeedsNoServer) {
    const std::unique_ptr<HttpBackend> backend = MakeBackend(game_server_testing::ClosedUrl());
    std::optional<bool> ok;
    std::string status;
    backend->CheckDependencies([&](bool result, std::string text) {
        ok = result;
        status = std::move(text);
    });
    EXPECT_FALSE(ok.has_value());  // never inside the call
    runner.Step();
    EXPECT_EQ(ok, true);
    EXPECT_EQ(status, "Available");
    // Nobody kept from an earlier run: the listener hears so once it is set.
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(backend->CurrentUser().has_value());
}

TEST_F(HttpBackendTest, SessionOutlivesARestartUntilTheSignOut) {
    LocalGameServer server;
    const std::string socialToken = server.SocialToken("Ann");
    ASSERT_FALSE(socialToken.empty());

    std::unique_ptr<HttpBackend> backend = MakeBackend(server.url());
    const SignInResult signedIn = SignIn(*backend, socialToken);
    ASSERT_EQ(signedIn.status, CallStatus::Completed) << signedIn.error;
    EXPECT_EQ(signedIn.user.displayName, "Ann");
    EXPECT_EQ(signedIn.user.userId.size(), 28u);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    // Kept where only the player's account can read it.
    const std::optional<std::filesystem::path> file =
        engine::DataFolder::Default().PathOf(BackendSession::kFileName);
    ASSERT_TRUE(file && std::filesystem::exists(*file));
    struct stat info {};
    ASSERT_EQ(::stat(file->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
    const std::string backendToken = KeptToken();
    EXPECT_FALSE(backendToken.empty());

    // The next start is signed in as the same user, and the server knows the kept token.
    backend.reset();
    heard.clear();
    backend = MakeBackend(server.url());
    ASSERT_TRUE(backend->CurrentUser().has_value());
    EXPECT_EQ(backend->CurrentUser()->userId, signedIn.user.userId);
    runner.Step();
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_EQ(Call(*backend, "IsValidProfile").status, CallStatus::Completed);

    backend->SignOut();
    EXPECT_FALSE(backend->CurrentUser().has_value());
    EXPECT_FALSE(std::filesystem::exists(*file));
    const FunctionResult afterward = Call(*backend, "IsValidProfile");
    EXPECT_EQ(afterward.status, CallStatus::Faulted);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // The server hears of the sign-out too, and forgets the token.
    EXPECT_TRUE(Await(runner, [&] { return server.StatusOfCallWith(backendToken) == 401; }));

    // Neither token ever reached a log line, the client's or the server's.
    for (const std::string& token : {socialToken, backendToken}) {
        EXPECT_EQ(server.LogText().find(token), std::string::npos);
        for (const auto level :
             {engine::Log::Level::Info, engine::Log::Level::Warning, engine::Log::Level::Error}) {
            for (const std::string& line : log.Of(level)) {
                EXPECT_EQ(line.find(token), std::string::npos) << line;
            }
        }
    }
}

// The two steps of the game's sign-in, on two devices with data folders of their own: the
// social network's login by name, then its token signs the backend user in. One name is one
// backend user on both, and each device keeps its own session.
TEST_F(HttpBackendTest, OnePlayerNameIsOneBackendUserOnEveryDevice) {
    LocalGameServer server;
    std::vector<std::string> users;
    std::vector<std::filesystem::path> sessions;
    for (int device = 0; device < 2; ++device) {
        const engine::TempDataFolder deviceFolder;
        services::social::ServerSocialNetwork social(
            {server.url(), std::chrono::seconds(10)},
            std::make_unique<services::social::HeadlessSocialLoginPresenter>("Ann"));
        std::optional<services::social::LoginResult> login;
        social.LogIn([&](services::social::LoginResult result) { login = result; });
        ASSERT_TRUE(Await(runner, [&] { return login.has_value(); }));
        ASSERT_TRUE(social.IsLoggedIn()) << login->error;

        const std::unique_ptr<HttpBackend> backend = MakeBackend(server.url());
        const SignInResult signedIn = SignIn(*backend, social.AccessToken());
        ASSERT_EQ(signedIn.status, CallStatus::Completed) << signedIn.error;
        users.push_back(signedIn.user.userId);
        sessions.push_back(*engine::DataFolder::Default().PathOf(BackendSession::kFileName));
        EXPECT_TRUE(std::filesystem::exists(sessions.back()));
    }
    EXPECT_EQ(users[0], users[1]);
    EXPECT_NE(sessions[0], sessions[1]);
}

TEST_F(HttpBackendTest, EachFunctionMakesItsRoundTrip) {
    LocalGameServer server;
    const std::unique_ptr<HttpBackend> backend = MakeBackend(server.url());
    ASSERT_EQ(SignIn(*backend, server.SocialToken("Bo")).status, CallStatus::Completed);

    const FunctionResult none = Call(*backend, "IsValidProfile");
    ASSERT_EQ(none.status, CallStatus::Completed) << none.error;
    EXPECT_EQ(none.result, (json{{"isValidProfile", false}, {"saveTimestamp", 0}}));

    const FunctionResult added = Call(*backend, "AddNewProfile", WholeProfile(300));
    ASSERT_EQ(added.status, CallStatus::Completed) << added.error;
    const int64_t addedStamp = added.result.at("saveTimestamp").get<int64_t>();

    const FunctionResult valid = Call(*backend, "IsValidProfile");
    EXPECT_EQ(valid.result, (json{{"isValidProfile", true}, {"saveTimestamp", addedStamp}}));

    const json update = {{"profileData", {{"coins", -120}, {"mana", 3}}},
                         {"levelsData", {{"2", {{"PS", true}, {"AT", 0}, {"BS", 800}, {"ST", 1}}}}},
                         {"maxLevel", 2}};
    const FunctionResult updated = Call(*backend, "UpdateProfile", update);
    ASSERT_EQ(updated.status, CallStatus::Completed) << updated.error;
    EXPECT_GT(updated.result.at("saveTimestamp").get<int64_t>(), addedStamp);

    const FunctionResult downloaded = Call(*backend, "DownloadProfile");
    ASSERT_EQ(downloaded.status, CallStatus::Completed) << downloaded.error;
    EXPECT_EQ(downloaded.result.at("profileData").at("coins"), 180);
    EXPECT_EQ(downloaded.result.at("profileData").at("mana"), 23);
    EXPECT_EQ(downloaded.result.at("levelsData").at("L_2").at("BS"), 800);
    EXPECT_EQ(downloaded.result.at("saveTimestamp"), updated.result.at("saveTimestamp"));
}

TEST_F(HttpBackendTest, AStatusOtherThan2xxIsAFault) {
    LocalGameServer server;
    const std::unique_ptr<HttpBackend> backend = MakeBackend(server.url());
    ASSERT_EQ(SignIn(*backend, server.SocialToken("Cy")).status, CallStatus::Completed);

    // No record yet to update; and a body of the wrong form.
    const FunctionResult missing =
        Call(*backend, "UpdateProfile",
             {{"profileData", json::object()}, {"levelsData", json::object()}, {"maxLevel", 1}});
    EXPECT_EQ(missing.status, CallStatus::Faulted);
    EXPECT_FALSE(missing.unreadable);
    EXPECT_NE(missing.error.find("404"), std::string::npos) << missing.error;
    const FunctionResult malformed = Call(*backend, "AddNewProfile", {{"profileData", 1}});
    EXPECT_EQ(malformed.status, CallStatus::Faulted);
    EXPECT_NE(malformed.error.find("400"), std::string::npos) << malformed.error;

    // A social token the server never gave signs nobody in, and whoever was signed in stays.
    const std::string before = backend->CurrentUser()->userId;
    const SignInResult refused = SignIn(*backend, std::string(64, 'a'));
    EXPECT_EQ(refused.status, CallStatus::Faulted);
    EXPECT_NE(refused.error.find("401"), std::string::npos) << refused.error;
    ASSERT_TRUE(backend->CurrentUser().has_value());
    EXPECT_EQ(backend->CurrentUser()->userId, before);
}

// A server that no longer knows the kept token (its records were reset) ends the session: the
// call faults, and the game hears that nobody is signed in, so the player can sign in again.
TEST_F(HttpBackendTest, ASessionTheServerNoLongerKnowsEnds) {
    LocalGameServer server;
    KeepSession();
    const std::unique_ptr<HttpBackend> backend = MakeBackend(server.url());
    runner.Step();
    ASSERT_EQ(heard, std::vector<bool>{true});
    const FunctionResult refused = Call(*backend, "IsValidProfile");
    EXPECT_EQ(refused.status, CallStatus::Faulted);
    EXPECT_FALSE(refused.unreadable);
    EXPECT_FALSE(backend->CurrentUser().has_value());
    EXPECT_FALSE(engine::DataFolder::Default().Exists(BackendSession::kFileName));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(HttpBackendTest, A2xxReplyOfTheWrongShapeIsUnreadable) {
    struct Case {
        const char* body;
        const char* contentType;
    };
    for (const Case& reply :
         {Case{R"({"saveTimestamp": 5})", "application/json"},
          Case{"<html>maintenance</html>", "text/html"}, Case{"[1, 2]", "application/json"}}) {
        KeepSession();
        StubServer stub({200, reply.body, reply.contentType});
        const std::unique_ptr<HttpBackend> backend = MakeBackend(stub.url());
        const FunctionResult result = Call(*backend, "IsValidProfile");
        EXPECT_EQ(result.status, CallStatus::Faulted) << reply.body;
        EXPECT_TRUE(result.unreadable) << reply.body;
    }
}

TEST_F(HttpBackendTest, NoServerOrNoReplyInTimeIsAFault) {
    KeepSession();
    const std::unique_ptr<HttpBackend> refused = MakeBackend(game_server_testing::ClosedUrl());
    const FunctionResult noServer = Call(*refused, "IsValidProfile");
    EXPECT_EQ(noServer.status, CallStatus::Faulted);
    EXPECT_FALSE(noServer.unreadable);

    StubServer hanging({200, R"({"result": {}})"}, /*hold=*/true);
    const std::unique_ptr<HttpBackend> backend =
        MakeBackend(hanging.url(), std::chrono::milliseconds(300));
    const FunctionResult late = Call(*backend, "IsValidProfile");
    EXPECT_EQ(late.status, CallStatus::Faulted);
    EXPECT_FALSE(late.unreadable);
    EXPECT_NE(late.error.find("300 ms"), std::string::npos) << late.error;
}

TEST_F(HttpBackendTest, ShutdownCancelsTheCallInFlightAndEveryOneAfter) {
    KeepSession();
    StubServer hanging({200, R"({"result": {}})"}, /*hold=*/true);
    const std::unique_ptr<HttpBackend> backend = MakeBackend(hanging.url());

    std::vector<CallStatus> ended;
    backend->CallFunction("IsValidProfile", nullptr,
                          [&](FunctionResult result) { ended.push_back(result.status); });
    backend->CallFunction("DownloadProfile", nullptr,
                          [&](FunctionResult result) { ended.push_back(result.status); });
    ASSERT_TRUE(hanging.AwaitRequest());
    backend->Shutdown();
    backend->CallFunction("IsValidProfile", nullptr,
                          [&](FunctionResult result) { ended.push_back(result.status); });
    ASSERT_TRUE(Await(runner, [&] { return ended.size() == 3; }));
    EXPECT_EQ(ended, (std::vector<CallStatus>{CallStatus::Cancelled, CallStatus::Cancelled,
                                              CallStatus::Cancelled}));
    EXPECT_EQ(hanging.requests(), 1);
}

}  // namespace
