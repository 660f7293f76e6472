/*
 * Checks the download of profile pictures through a scripted social network and a temporary data
 * folder. A request goes to the fake, which records the query and posts the next scripted answer;
 * stepping the runner delivers it, and the manager then stores the picture or keeps what was
 * there. The in-progress flags are looked at before and after a step, so the answers must not
 * arrive inside the request itself. The manager outlives each test, so the fixture clears both
 * flags first.
 */
#include "app/FacebookManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "services/CallbackQueue.h"
#include "services/ScopedService.h"
#include "services/ServiceHub.h"
#include "services/social/SocialNetwork.h"
#include "tests/support/LoggedLines.h"

namespace {

using services::social::GraphResult;
using services::social::SocialNetwork;
using Lines = std::vector<std::string>;

// The two pictures have the same length and differ only in their last three bytes, so only the
// content can tell which one is stored.
const std::vector<uint8_t> kOldPicture = {0x89, 'P', 'N', 'G', 'o', 'l', 'd'};
const std::vector<uint8_t> kNewPicture = {0x89, 'P', 'N', 'G', 'n', 'e', 'w'};

// A social network that answers each graph request, a frame later, with the next scripted
// result, and writes down what was asked.
class ScriptedGraph final : public SocialNetwork {
public:
    void Init(std::function<void()> done) override { callbacks_.Post(std::move(done)); }
    bool IsInitialized() const override { return true; }
    bool IsLoggedIn() const override { return true; }
    std::string AccessToken() const override { return "token"; }
    void LogIn(std::function<void(services::social::LoginResult)>) override {}
    void LogOut() override {}
    void GraphGet(const std::string& query, std::function<void(GraphResult)> done) override {
        asked.push_back(query);
        // The answer is taken when the request is made, not when it is delivered, so the script
        // follows the order of requests. Once the script runs out, an empty result is given.
        GraphResult result = answers.empty() ? GraphResult{} : std::move(answers.front());
        if (!answers.empty()) {
            answers.pop_front();
        }
        // Posting leaves a gap between request and answer, in which a test can see the download
        // still in progress.
        callbacks_.Post([done = std::move(done), result = std::move(result)] { done(result); });
    }

    std::deque<GraphResult> answers;
    Lines asked;

private:
    services::CallbackQueue callbacks_;
};

class FacebookManagerTest : public ::testing::Test {
protected:
    FacebookManagerTest() : scope_(&services::ServiceHub::SetSocial, Own()) {
        manager().profilePictureDownloadInProgress = false;
        manager().friendProfilePictureDownloadInProgress = false;
    }

    static FacebookManager& manager() { return FacebookManager::instance(); }
    static engine::DataFolder& data() { return engine::DataFolder::Default(); }
    static std::vector<uint8_t> Read(const std::string& file) {
        const auto bytes = data().Read(file);
        // A file that cannot be read gives an empty vector, which equals neither picture, so the
        // comparison fails as it should.
        return bytes ? bytes.value() : std::vector<uint8_t>{};
    }

    testing_support::LoggedLines log;
    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    ScriptedGraph* graph = nullptr;

private:
    std::unique_ptr<SocialNetwork> Own() {
        auto owned = std::make_unique<ScriptedGraph>();
        // The raw pointer is kept for scripting only; ownership passes to the scope, which must
        // outlive every use of it.
        graph = owned.get();
        return owned;
    }

    // Must stay declared after graph: members are initialised in order of declaration, and Own()
    // sets graph while this one is built. Placed earlier, graph's own nullptr initialiser would
    // run afterwards and wipe the pointer.
    services::ScopedService<SocialNetwork> scope_;
};

TEST_F(FacebookManagerTest, APlayerPictureRequestWithoutAPictureKeepsTheOldFile) {
    ASSERT_TRUE(data().WriteAtomic(FacebookManager::kPlayerPictureFile, kOldPicture));
    graph->answers.push_back({{}, {}, "HTTP 503"});
    manager().FetchPlayerProfilePicture();
    EXPECT_TRUE(manager().profilePictureDownloadInProgress);
    runner.Step();
    EXPECT_FALSE(manager().profilePictureDownloadInProgress);
    EXPECT_EQ(Read(FacebookManager::kPlayerPictureFile), kOldPicture);
    EXPECT_TRUE(log.Warnings().empty());  // the player's own error is not logged

    // The second request goes out only because the failed one cleared its flag; the two identical
    // queries below confirm it.
    graph->answers.push_back({kNewPicture, {}, {}});
    manager().FetchPlayerProfilePicture();
    runner.Step();
    EXPECT_FALSE(manager().profilePictureDownloadInProgress);
    EXPECT_EQ(Read(FacebookManager::kPlayerPictureFile), kNewPicture);
    EXPECT_EQ(graph->asked,
              (Lines{FacebookManager::kPlayerPictureQuery, FacebookManager::kPlayerPictureQuery}));
}

// From the end of the list: a friend whose picture is there already is not asked for, an id
// that is not digits only never reaches a request or a file name, and an error is logged.
TEST_F(FacebookManagerTest, FriendsPicturesComeOneAtATimeForTheMissingOnes) {
    ASSERT_TRUE(data().WriteAtomic(FacebookManager::FriendPictureFile("34"), kOldPicture));
    graph->answers.push_back({kNewPicture, {}, {}});
    graph->answers.push_back({{}, {}, "HTTP 404 NOT_FOUND: nobody"});

    // Taken from the back: "7a" is rejected, "34" has its file, "../profile1" is rejected, and
    // "12" is the first to be asked for. "56" has to wait for that answer.
    manager().FetchFriendsProfilePictures({"56", "12", "../profile1", "34", "7a"});
    EXPECT_TRUE(manager().friendProfilePictureDownloadInProgress);
    EXPECT_EQ(graph->asked, (Lines{"12/picture?type=square&height=128&width=128"}));
    // This step delivers the picture of "12" and leads to the request for "56", so the flag stays
    // set; the next step delivers the error and ends the list.
    runner.Step();
    EXPECT_TRUE(manager().friendProfilePictureDownloadInProgress);
    runner.Step();
    EXPECT_FALSE(manager().friendProfilePictureDownloadInProgress);

    EXPECT_EQ(graph->asked, (Lines{"12/picture?type=square&height=128&width=128",
                                   "56/picture?type=square&height=128&width=128"}));
    EXPECT_EQ(Read(FacebookManager::FriendPictureFile("12")), kNewPicture);
    EXPECT_EQ(Read(FacebookManager::FriendPictureFile("34")), kOldPicture);
    // A failed download must leave no file, since an existing one would keep the friend from being
    // asked for again.
    EXPECT_FALSE(data().Exists(FacebookManager::FriendPictureFile("56")));
    const Lines warnings = log.Warnings();
    // Two warnings come from the rejected ids, met before the first request, and the third from
    // the failed answer for "56".
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("digits"), std::string::npos);
    EXPECT_NE(warnings[1].find("digits"), std::string::npos);
    EXPECT_EQ(warnings[2], "HTTP 404 NOT_FOUND: nobody");

    // With nothing to fetch no answer will ever come to clear the flag, so it must not be left
    // set.
    manager().FetchFriendsProfilePictures({});
    EXPECT_FALSE(manager().friendProfilePictureDownloadInProgress);
}

}  // namespace
