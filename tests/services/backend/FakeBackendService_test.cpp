/*
 * Checks a fake backend in two layers. FakeProfileServer applies calls to stored profiles directly
 * and is driven by hand in the first two tests. FakeBackendService passes a signed-in user's calls
 * on to such a server and delivers the answers through callbacks when the HeadlessRunner steps a
 * frame; scripts queued by function name can cancel, fail, replace, hold or drop an answer. A
 * typical test of it queues a script, calls, steps and then looks at the reply, the calls in
 * flight and the server's profile.
 */
#include "services/backend/FakeBackendService.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/headless/HeadlessRunner.h"

namespace {

using nlohmann::json;
using services::backend::BackendUser;
using services::backend::CallStatus;
using services::backend::FakeBackendService;
using services::backend::FakeProfileServer;
using services::backend::FunctionResult;
using services::backend::SignInResult;

const std::string kUser = "uid-ann";

json Update(json profileData, json levelsData = json::object(), int maxLevel = 0) {
    return {{"profileData", std::move(profileData)},
            {"levelsData", std::move(levelsData)},
            {"maxLevel", maxLevel}};
}

json Level(bool passed, int attempts, int best, int stars) {
    return {{"PS", passed}, {"AT", attempts}, {"BS", best}, {"ST", stars}};
}

// The server keeps the profile by our server's rules: deltas add in 64 bits and are held to
// the int range in a download, ad removal and levels only ever grow, the stamp always rises.
TEST(FakeProfileServerTest, KeepsTheProfileAsOurServerDoes) {
    FakeProfileServer server;
    // Without a profile this question still gets a proper answer, false and stamp 0, while an
    // update and a download fail: the update does not create the profile.
    EXPECT_EQ(server.Handle("IsValidProfile", nullptr, kUser).reply,
              (json{{"isValidProfile", false}, {"saveTimestamp", 0}}));
    EXPECT_FALSE(server.Handle("UpdateProfile", Update(json::object()), kUser).ok);
    EXPECT_FALSE(server.Handle("DownloadProfile", nullptr, kUser).ok);

    json whole = FakeProfileServer::NewProfileData();
    whole["coins"] = 2'000'000'000;
    ASSERT_TRUE(server.PutProfile(kUser, whole, {{"L_3", Level(true, 1, 500, 2)}}).ok);
    EXPECT_EQ(server.SaveTimestamp(kUser), 1);

    // Level 3 merges field by field: PS stays true, BS keeps 500 over 400 and ST rises from 2 to
    // 3, which gives {true, 1, 500, 3}. The update names it 3 and the stored profile L_3. Level 7
    // is new and taken as sent.
    const auto updated = server.Handle(
        "UpdateProfile",
        Update({{"coins", 2'000'000'000}, {"mana", -500}, {"removeAds", 1}, {"monster", 4}},
               {{"3", Level(false, 0, 400, 3)}, {"7", Level(false, 2, 0, 0)}}),
        kUser);
    ASSERT_TRUE(updated.ok) << updated.error;
    EXPECT_EQ(updated.reply, (json{{"saveTimestamp", 2}, {"previousSaveTimestamp", 1}}));
    // 2,000,000,000 twice gives 4,000,000,000, above the int limit of 2,147,483,647; Sum shows the
    // full value and the download below the held one.
    EXPECT_EQ(server.Sum(kUser, "coins"), 4'000'000'000);
    // A negative removeAds does not undo the 1, and monster keeps the larger value: 4 and then 2
    // leave 4, where a delta would make 6.
    server.Handle("UpdateProfile", Update({{"removeAds", -1}, {"monster", 2}}), kUser);

    const json download = server.Download(kUser);
    EXPECT_EQ(download.at("saveTimestamp"), 3);
    const json& profile = download.at("profileData");
    EXPECT_EQ(profile.at("coins"), 2'147'483'647) << "held to the int range";
    // A new profile starts with 200 mana, and 200 - 500 = -300.
    EXPECT_EQ(profile.at("mana"), -300) << "no floor on the server";
    EXPECT_EQ(profile.at("removeAds"), true) << "never taken back";
    EXPECT_EQ(profile.at("monster"), 4);
    EXPECT_EQ(download.at("levelsData"),
              (json{{"L_3", Level(true, 1, 500, 3)}, {"L_7", Level(false, 2, 0, 0)}}));

    // Until now each change raised the stamp by one: 1, 2, 3. With a clock the stamp takes the
    // clock's time; the second update at the same time would repeat it, so it goes one above the
    // last stamp.
    server.SetClock([] { return int64_t{1'000'000}; });
    server.Handle("UpdateProfile", Update({{"coins", 1}}), kUser);
    EXPECT_EQ(server.SaveTimestamp(kUser), 1'000'000);
    server.Handle("UpdateProfile", Update({{"coins", 1}}), kUser);
    EXPECT_EQ(server.SaveTimestamp(kUser), 1'000'001) << "above the one before, whatever the clock";
}

// Arguments the real server refuses with a 400 are refused here too, and change nothing.
TEST(FakeProfileServerTest, RefusesArgumentsOfTheWrongForm) {
    // Each argument strays from the accepted form in one point, so the refusal can be put down to
    // what its label names. The last delta, 3,000,000,000, is refused for its own size although
    // the server's sums may grow beyond 32 bits.
    const std::vector<std::pair<const char*, json>> updates = {
        {"a text delta", Update({{"coins", "5"}})},
        {"a fraction", Update({{"mana", 1.5}})},
        {"removeAds a boolean", Update({{"removeAds", true}})},
        {"an unknown key", Update({{"gems", 1}})},
        {"a whole-form level key", Update(json::object(), {{"L_3", Level(true, 0, 0, 1)}})},
        {"level 1000", Update(json::object(), {{"1000", Level(true, 0, 0, 1)}})},
        {"a level without ST",
         Update(json::object(), {{"3", {{"PS", true}, {"AT", 0}, {"BS", 0}}}})},
        {"no maxLevel", {{"profileData", json::object()}, {"levelsData", json::object()}}},
        {"a delta beyond 32 bits", Update({{"coins", 3'000'000'000LL}})},
    };
    FakeProfileServer server;
    ASSERT_TRUE(server.PutProfile(kUser, FakeProfileServer::NewProfileData(), json::object()).ok);
    // The snapshot holds the save timestamp too, so a refused update that merely raised the stamp
    // would show.
    const json before = server.Download(kUser);
    for (const auto& [what, argument] : updates) {
        SCOPED_TRACE(what);
        const auto answer = server.Handle("UpdateProfile", argument, kUser);
        EXPECT_FALSE(answer.ok);
        EXPECT_TRUE(answer.error.starts_with("INVALID_ARGUMENT: ")) << answer.error;
    }
    EXPECT_EQ(server.Download(kUser), before);

    // A whole profile has its own form: leaving out missionState is refused, and removeAds has to
    // be a boolean here, where an update takes the integer 1 and refuses true.
    json whole = FakeProfileServer::NewProfileData();
    whole.erase("missionState");
    EXPECT_FALSE(server.PutProfile(kUser, whole, json::object()).ok);
    whole = FakeProfileServer::NewProfileData();
    whole["removeAds"] = 1;
    EXPECT_FALSE(server.PutProfile(kUser, whole, json::object()).ok);
}

class FakeBackendServiceTest : public ::testing::Test {
protected:
    // SignInAs names the user a later sign-in will yield; SetSignedIn makes that user the current
    // one. PutProfile leaves the save timestamp at 1, which the stamps expected below build on.
    // EXPECT is used because googletest's ASSERT macros can't stand in a constructor.
    FakeBackendServiceTest() {
        backend.SignInAs(kAnn);
        backend.SetSignedIn(kAnn);
        EXPECT_TRUE(backend.server()
                        .PutProfile(kUser, FakeProfileServer::NewProfileData(), json::object())
                        .ok);
    }
    // Calls `name`; its reply is kept in `reply` when it comes.
    void Call(const std::string& name, const json& data = nullptr) {
        backend.CallFunction(name, data, [this](FunctionResult r) { reply = std::move(r); });
    }

    const BackendUser kAnn{kUser, "Ann"};
    engine::HeadlessRunner runner;
    FakeBackendService backend;
    std::optional<FunctionResult> reply;
};

// Each script step bends one call; once used up, the server answers again. Like a real client
// the fake answers in a later frame, never inside the call.
TEST_F(FakeBackendServiceTest, EachScriptStepEndsOneCallAsScripted) {
    struct Case {
        const char* name;
        std::function<void(FakeBackendService&)> script;
        CallStatus status;
        bool unreadable;
        json result;
    };
    // A text where a number belongs: the fake hands a scripted reply over as given and does not
    // correct or refuse it.
    const json odd = {{"isValidProfile", true}, {"saveTimestamp", "7"}};
    const std::vector<Case> cases = {
        {"the server",
         [](FakeBackendService&) {},
         CallStatus::Completed,
         false,
         {{"isValidProfile", true}, {"saveTimestamp", 1}}},
        {"cancel", [](FakeBackendService& b) { b.CancelNext("IsValidProfile"); },
         CallStatus::Cancelled, false, nullptr},
        {"fault", [](FakeBackendService& b) { b.FaultNext("IsValidProfile"); }, CallStatus::Faulted,
         false, nullptr},
        {"unreadable", [](FakeBackendService& b) { b.UnreadableNext("IsValidProfile"); },
         CallStatus::Faulted, true, nullptr},
        {"a reply of its own", [&](FakeBackendService& b) { b.ReplyNext("IsValidProfile", odd); },
         CallStatus::Completed, false, odd},
        {"another function's script",
         [](FakeBackendService& b) { b.FaultNext("UpdateProfile"); },
         CallStatus::Completed,
         false,
         {{"isValidProfile", true}, {"saveTimestamp", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackendService fresh;
        fresh.SetSignedIn(kAnn);
        ASSERT_TRUE(fresh.server()
                        .PutProfile(kUser, FakeProfileServer::NewProfileData(), json::object())
                        .ok);
        c.script(fresh);
        // The fixture's reply still holds the last case's answer; without the reset the check for
        // an answer inside the call would fail from the second case on.
        reply.reset();
        fresh.CallFunction("IsValidProfile", nullptr, [this](FunctionResult r) { reply = r; });
        EXPECT_FALSE(reply) << "answered inside the call";
        runner.Step();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(reply->unreadable, c.unreadable);
        EXPECT_EQ(reply->result, c.result);
    }
}

// A held reply waits while the server already has the change; a dropped one never comes. Both
// count as in flight, and a call made meanwhile is an overlap the game must never cause.
TEST_F(FakeBackendServiceTest, HeldAndDroppedRepliesStayInFlightAndOverlapsAreRecorded) {
    backend.HoldNext("UpdateProfile");
    Call("UpdateProfile",
         {{"profileData", {{"coins", 5}}}, {"levelsData", json::object()}, {"maxLevel", 0}});
    runner.Step(10);
    EXPECT_FALSE(reply);
    EXPECT_EQ(backend.server().Sum(kUser, "coins"), 105) << "stored before the reply";
    EXPECT_EQ(backend.InFlight(), 1);
    EXPECT_EQ(backend.HeldCount(), 1u);

    // Another device changes the server meanwhile.
    backend.server().Handle(
        "UpdateProfile",
        {{"profileData", {{"coins", 10}}}, {"levelsData", json::object()}, {"maxLevel", 0}}, kUser);
    EXPECT_TRUE(backend.overlaps().empty()) << "the server's own calls are no device's";

    backend.ReleaseHeld();
    runner.Step();
    ASSERT_TRUE(reply);
    // The held reply still carries the stamps of its own update, 2 after 1, although the other
    // device has since raised the server to 3.
    EXPECT_EQ(reply->result, (json{{"saveTimestamp", 2}, {"previousSaveTimestamp", 1}}));
    EXPECT_EQ(backend.InFlight(), 0);

    backend.DropNext("DownloadProfile");
    Call("DownloadProfile");
    Call("IsValidProfile");
    // The download is still unanswered when the second call starts, hence one in flight. That
    // second call gets its answer within these frames, so just the dropped one is left to count.
    runner.Step(5);
    EXPECT_EQ(backend.overlaps(), (std::vector<std::string>{"IsValidProfile while 1 in flight"}));
    EXPECT_EQ(backend.InFlight(), 1) << "the dropped one";
    backend.ForgetUnanswered();
    EXPECT_EQ(backend.InFlight(), 0);
    EXPECT_EQ(backend.CallNames(),
              (std::vector<std::string>{"UpdateProfile", "DownloadProfile", "IsValidProfile"}));
}

TEST_F(FakeBackendServiceTest, BeforeNextChangesTheServerJustBeforeTheCallIsHandled) {
    // The hook runs before the download is built, so this same reply shows its effect: 200 + 7
    // mana, and stamp 2 after the fixture's 1.
    backend.BeforeNext("DownloadProfile", [this] {
        backend.server().Handle(
            "UpdateProfile",
            {{"profileData", {{"mana", 7}}}, {"levelsData", json::object()}, {"maxLevel", 0}},
            kUser);
    });
    Call("DownloadProfile");
    runner.Step();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result.at("profileData").at("mana"), 207);
    EXPECT_EQ(reply->result.at("saveTimestamp"), 2);
}

TEST_F(FakeBackendServiceTest, SignsInTheScriptedUserAndTellsTheListener) {
    std::vector<bool> told;
    backend.SetSignedIn(std::nullopt);
    backend.SetAuthStateListener([&](bool signedIn) { told.push_back(signedIn); });
    runner.Step();
    EXPECT_EQ(told, (std::vector<bool>{false}));

    std::optional<SignInResult> result;
    backend.SignInWithSocialToken("", [&](SignInResult r) { result = r; });
    runner.Step();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, CallStatus::Faulted) << "no token, no sign-in";

    backend.FaultNext(FakeBackendService::kSignIn, "no connection");
    backend.SignInWithSocialToken("token", [&](SignInResult r) { result = r; });
    runner.Step();
    EXPECT_EQ(result->status, CallStatus::Faulted);
    EXPECT_EQ(result->error, "no connection");
    EXPECT_FALSE(backend.CurrentUser());

    // Same token as the failed try: the scripted fault was used up by that one, so this one signs
    // in the user the fixture named with SignInAs.
    backend.SignInWithSocialToken("token", [&](SignInResult r) { result = r; });
    runner.Step();
    EXPECT_EQ(result->status, CallStatus::Completed);
    EXPECT_EQ(result->user.userId, kUser);
    ASSERT_TRUE(backend.CurrentUser());
    backend.SignOut();
    runner.Step();
    // Just the changes are told: the two failed sign-ins add no entry, yet their tokens are
    // recorded below like the accepted one.
    EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(backend.signInTokens(), (std::vector<std::string>{"", "token", "token"}));

    Call("IsValidProfile");
    runner.Step();
    EXPECT_EQ(reply->status, CallStatus::Faulted) << "nobody signed in";
}

// The malformed replies it offers are each one a strict reader refuses, for every function.
TEST(FakeBackendServiceCatalogueTest, OffersTheMalformedRepliesOfEachFunction) {
    for (const char* name :
         {"IsValidProfile", "AddNewProfile", "UpdateProfile", "DownloadProfile"}) {
        SCOPED_TRACE(name);
        const auto replies = FakeBackendService::MalformedReplies(name);
        EXPECT_GE(replies.size(), 6u);
        for (const auto& [what, reply] : replies) {
            // True if the key is there and its value has the right type. The conditions run left
            // to right, so at(), which throws on a missing key, is reached only when the key
            // exists.
            const auto is = [&](const char* key, auto check) {
                return reply.is_object() && reply.contains(key) && check(reply.at(key));
            };
            const bool stamp =
                is("saveTimestamp", [](const json& v) { return v.is_number_integer(); });
            // For other functions this part counts as met, so replies of AddNewProfile and
            // UpdateProfile have to fail on saveTimestamp alone.
            const bool valid = std::string(name) != "IsValidProfile" ||
                               is("isValidProfile", [](const json& v) { return v.is_boolean(); });
            const bool parts = std::string(name) != "DownloadProfile" ||
                               (is("profileData", [](const json& v) { return v.is_object(); }) &&
                                is("levelsData", [](const json& v) { return v.is_object(); }));
            EXPECT_FALSE(stamp && valid && parts) << what;
        }
    }
}

}  // namespace
