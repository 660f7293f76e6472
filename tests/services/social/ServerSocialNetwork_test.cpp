/*
 * Runs the social network client against a local game server, from login through graph requests to
 * logout. A login first shows a dialog through the presenter; the name entered there goes to the
 * server, and the answer reaches the callback while Await steps the runner. The fixture's LogIn
 * and Get turn these callbacks into return values, so the tests read in order. Other cases cover a
 * cancelled dialog, names the server refuses, a server that is not there, and queries that must be
 * stopped before they are sent.
 */
#include "services/social/ServerSocialNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/headless/HeadlessRunner.h"
#include "services/social/HeadlessSocialLoginPresenter.h"
#include "tests/services/GameServerHarness.h"
#include "tests/support/LoggedLines.h"

namespace {

using game_server_testing::Await;
using game_server_testing::LocalGameServer;
using services::social::GraphResult;
using services::social::LoginResult;
using services::social::ServerSocialNetwork;
using services::social::SocialLoginControls;
using services::social::SocialLoginPresenter;

// A dialog the test answers itself.
class ScriptedLogin final : public SocialLoginPresenter {
public:
    // The controls are usable only between Show and Hide. Hide sets the pointer back to null,
    // which lets a test see that the dialog has closed.
    void Show(SocialLoginControls& shown) override {
        controls = &shown;
        ++shows;
    }
    void Hide() override { controls = nullptr; }

    SocialLoginControls* controls = nullptr;
    // Counts openings over the whole test and is not reset by Hide, so a login that never opened
    // the dialog can be told from one that did.
    int shows = 0;
};

class ServerSocialNetworkTest : public ::testing::Test {
protected:
    // Without a presenter of its own, a test gets the headless one, which logs in as Ann without
    // any help from the test.
    std::unique_ptr<ServerSocialNetwork> MakeNetwork(
        const std::string& url,
        std::unique_ptr<SocialLoginPresenter> presenter =
            std::make_unique<services::social::HeadlessSocialLoginPresenter>("Ann")) {
        return std::make_unique<ServerSocialNetwork>(
            services::http::GameServerSettings{url, std::chrono::seconds(10)},
            std::move(presenter));
    }

    // Starts a login, lets the test answer the dialog, then steps frames until the result comes.
    // The answer runs straight after the call and before any frame, so it relies on LogIn having
    // shown the dialog already.
    std::optional<LoginResult> LogIn(ServerSocialNetwork& network,
                                     const std::function<void()>& answer = nullptr) {
        std::optional<LoginResult> got;
        network.LogIn([&](LoginResult result) { got = result; });
        if (answer) {
            answer();
        }
        EXPECT_TRUE(Await(runner, [&] { return got.has_value(); }));
        return got;
    }

    // Waits for one graph answer. If none comes, the expectation fails with the query in its
    // message and an empty result is returned, so the calling test can go on.
    GraphResult Get(ServerSocialNetwork& network, const std::string& query) {
        std::optional<GraphResult> got;
        network.GraphGet(query, [&](GraphResult result) { got = result; });
        EXPECT_TRUE(Await(runner, [&] { return got.has_value(); })) << query;
        return got.value_or(GraphResult{});
    }

    // Declared before the runner, so it is built first and destroyed last.
    testing_support::LoggedLines log;
    engine::HeadlessRunner runner;
};

TEST_F(ServerSocialNetworkTest, StartsWithoutTheServer) {
    const auto network = MakeNetwork(game_server_testing::ClosedUrl());
    bool started = false;
    // Initialisation needs no server: the state changes within the call, and the callback follows
    // on the next frame.
    network->Init([&] { started = true; });
    EXPECT_TRUE(network->IsInitialized());
    EXPECT_FALSE(started);  // never inside the call
    runner.Step();
    EXPECT_TRUE(started);
    EXPECT_FALSE(network->IsLoggedIn());
}

TEST_F(ServerSocialNetworkTest, LoginByNameThenTheGraphRequestsOfThePlayer) {
    LocalGameServer server;
    const auto network = MakeNetwork(server.url());
    const std::optional<LoginResult> login = LogIn(*network);
    ASSERT_TRUE(login.has_value());
    EXPECT_FALSE(login->cancelled);
    EXPECT_EQ(login->error, "");
    ASSERT_TRUE(network->IsLoggedIn());
    EXPECT_EQ(network->AccessToken().size(), 64u);

    const GraphResult me = Get(*network, "me?fields=id,name");
    EXPECT_EQ(me.error, "");
    // Parsed before comparing, so neither key order nor spacing in the reply matters.
    EXPECT_EQ(nlohmann::json::parse(me.text),
              (nlohmann::json{{"id", network->userId()}, {"name", "Ann"}}));

    const GraphResult picture = Get(*network, "me/picture?type=square&height=512&width=512");
    EXPECT_EQ(picture.error, "");
    // A PNG file opens with an eight-byte signature whose second to fourth bytes spell PNG, so
    // there must be more than eight bytes and index 1 must be P.
    ASSERT_GT(picture.picture.size(), 8u);
    EXPECT_EQ(picture.picture[1], 'P');

    // Another player's picture by their social id; nobody's is an error.
    const std::string friendToken = server.SocialToken("Bo");
    ASSERT_FALSE(friendToken.empty());
    const std::string mine = network->userId();
    // Relies on the server numbering players in sequence: Bo is registered right after Ann, so
    // Bo's id is Ann's plus one.
    const std::string theirs = std::to_string(std::stoll(mine) + 1);
    EXPECT_FALSE(
        Get(*network, theirs + "/picture?type=square&height=128&width=128").picture.empty());
    const GraphResult nobody = Get(*network, "99999/picture?type=square&height=128&width=128");
    EXPECT_TRUE(nobody.picture.empty());
    EXPECT_NE(nobody.error.find("404"), std::string::npos) << nobody.error;

    // Copied before LogOut, which empties AccessToken; the log checks below need the old value.
    const std::string token = network->AccessToken();
    network->LogOut();
    EXPECT_FALSE(network->IsLoggedIn());
    EXPECT_EQ(network->AccessToken(), "");
    // After logout even the player's own data is answered with an error.
    EXPECT_NE(Get(*network, "me?fields=id,name").error, "");
    for (const std::string& line : log.Of(engine::Log::Level::Info)) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
    EXPECT_EQ(server.LogText().find(token), std::string::npos);
}

TEST_F(ServerSocialNetworkTest, ALoginTheDialogTurnsDownOrTheServerRefusesLogsNobodyIn) {
    LocalGameServer server;
    auto owned = std::make_unique<ScriptedLogin>();
    // The network takes over the presenter, so this reference is good only while the network
    // lives.
    ScriptedLogin& dialog = *owned;
    const auto network = MakeNetwork(server.url(), std::move(owned));

    const auto cancelled = LogIn(*network, [&] {
        ASSERT_NE(dialog.controls, nullptr);
        dialog.controls->CancelPressed();
    });
    EXPECT_TRUE(cancelled && cancelled->cancelled);
    // Cancelling has hidden the dialog, which also clears the way for the next login.
    EXPECT_EQ(dialog.controls, nullptr);

    // Three names that must be refused: only blanks, 33 characters, and one with control
    // characters. Each ends as an error, not as a cancellation.
    for (const std::string& name :
         {std::string("   "), std::string(33, 'x'), std::string("a\tb\x01")}) {
        const auto refused = LogIn(*network, [&] { dialog.controls->NameEntered(name); });
        EXPECT_TRUE(refused && !refused->cancelled && !refused->error.empty()) << name;
    }
    EXPECT_FALSE(network->IsLoggedIn());

    // A second login while the dialog is up fails; the first still ends as the dialog says.
    std::optional<LoginResult> first;
    network->LogIn([&](LoginResult result) { first = result; });
    // No answer is passed, because this login must fail by itself while the first dialog stays
    // open.
    const auto second = LogIn(*network);
    EXPECT_TRUE(second && !second->error.empty());
    dialog.controls->NameEntered("  Cy ");
    ASSERT_TRUE(Await(runner, [&] { return first.has_value(); }));
    EXPECT_EQ(first->error, "");
    // One cancelled login, three refused names and the first of the two overlapping logins make
    // five; the second of those never opened a dialog.
    EXPECT_EQ(dialog.shows, 5);
    const GraphResult me = Get(*network, "me?fields=name");
    // The blanks around the entered name are gone from the stored one.
    EXPECT_EQ(nlohmann::json::parse(me.text), (nlohmann::json{{"name", "Cy"}}));
}

TEST_F(ServerSocialNetworkTest, NoServerIsAFailedLogin) {
    const auto network = MakeNetwork(game_server_testing::ClosedUrl());
    const auto login = LogIn(*network);
    ASSERT_TRUE(login.has_value());
    EXPECT_FALSE(login->cancelled);
    EXPECT_NE(login->error, "");
    EXPECT_FALSE(network->IsLoggedIn());
}

TEST_F(ServerSocialNetworkTest, RequestsOutsideTheGraphNeverReachTheServer) {
    LocalGameServer server;
    const auto network = MakeNetwork(server.url());
    // Logged in first, so that the errors below come from the queries themselves and not from a
    // missing login.
    ASSERT_TRUE(LogIn(*network).has_value());
    // Covers paths that climb out with two dots, a leading slash, a space, a fragment, a nested
    // address, an empty path segment and an empty query.
    for (const char* query : {"../functions/DownloadProfile", "me/../../auth/signOut", "/me",
                              "me?fields=id name", "me#x", "me?next=http://x", "me//picture", ""}) {
        const GraphResult result = Get(*network, query);
        EXPECT_NE(result.error, "") << query;
        EXPECT_TRUE(result.text.empty() && result.picture.empty()) << query;
    }
    // The first query names functions, so that word in the server's log would show that the
    // request had been sent.
    EXPECT_EQ(server.LogText().find("functions"), std::string::npos);
}

}  // namespace
