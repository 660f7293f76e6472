/*
 * Scripts a fake social network and checks that login and graph answers arrive on a later frame,
 * not inside the call. A scripted failure or cancellation is used up by one login, so the third
 * login succeeds without further setup. Graph replies can be built from the player, scripted per
 * query, or held back until Release.
 */
#include "services/social/FakeSocialNetwork.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/headless/HeadlessRunner.h"

namespace {

using services::social::FakeSocialNetwork;
using services::social::GraphResult;
using services::social::LoginResult;

TEST(FakeSocialNetworkTest, LogsInAsTheScriptedPlayerAndAnswersItsGraph) {
    engine::HeadlessRunner runner;
    FakeSocialNetwork social;
    social.SetPlayer("42", "Bo");
    std::optional<LoginResult> login;
    social.FailNextLogIn("no connection");
    social.LogIn([&](LoginResult r) { login = r; });
    runner.Step();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->error, "no connection");
    EXPECT_FALSE(social.IsLoggedIn());
    EXPECT_EQ(social.AccessToken(), "");

    social.CancelNextLogIn();
    social.LogIn([&](LoginResult r) { login = r; });
    runner.Step();
    EXPECT_TRUE(login->cancelled);

    social.LogIn([&](LoginResult r) { login = r; });
    EXPECT_FALSE(social.IsLoggedIn()) << "logged in only when the answer comes";
    runner.Step();
    EXPECT_TRUE(login->error.empty());
    EXPECT_TRUE(social.IsLoggedIn());
    EXPECT_EQ(social.AccessToken(), FakeSocialNetwork::TokenFor("42"));

    std::optional<GraphResult> graph;
    social.GraphGet("me?fields=id,name", [&](GraphResult r) { graph = r; });
    runner.Step();
    EXPECT_EQ(graph->text, R"({"id":"42","name":"Bo"})");
    social.GraphGet("me/picture?type=square&height=512&width=512",
                    [&](GraphResult r) { graph = r; });
    runner.Step();
    // No reply is set for this query yet, so the answer is an error.
    EXPECT_FALSE(graph->error.empty());
    social.SetGraphReply("me/picture?type=square&height=512&width=512", {{1, 2, 3}, {}, {}});
    social.SetHeld(true);
    social.GraphGet("me/picture?type=square&height=512&width=512",
                    [&](GraphResult r) { graph = r; });
    runner.Step(3);
    // The variable still holds the failed reply from before, whose picture is empty; bytes here
    // would mean the held answer got out early.
    EXPECT_TRUE(graph->picture.empty()) << "held";
    social.Release();
    runner.Step();
    EXPECT_EQ(graph->picture, (std::vector<uint8_t>{1, 2, 3}));

    social.LogOut();
    EXPECT_FALSE(social.IsLoggedIn());
    // One query for the name and two for the picture; the unanswered one counts too.
    EXPECT_EQ(social.graphQueries().size(), 3u);
}

}  // namespace
