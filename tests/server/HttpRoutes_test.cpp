/*
 * Starts a real server on a test database and talks to it over HTTP, checking status codes, JSON
 * bodies and log text. The tests built on the fixture run once per storage kind and share one
 * database, one hand-set clock and one server within a test. They usually sign in first, because
 * the profile functions are called with the backend token that sign-in yields, and upload a
 * profile before they update or download one. The last test stands apart from the fixture and
 * checks that two servers cannot hold one port.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include <httplib.h>

#include "ServerTestSupport.h"

namespace server {
namespace {

using nlohmann::json;
using testing::HttpReply;
using testing::RunningServer;
using testing::StorageKind;
using testing::TestStorage;
using testing::UpdateArgument;
using testing::WholeProfileArgument;

class HttpRoutesTest : public ::testing::TestWithParam<StorageKind> {
protected:
    void SetUp() override {
        // A storage kind this machine does not offer counts as skipped, not failed. The skip
        // returns from here, so server_ stays null, and the test body that would dereference it is
        // not run.
        if (!db_.available()) {
            GTEST_SKIP() << db_.why();
        }
        // Built here and not with the other members, because the storage may be asked for only
        // once the database is known to be available.
        server_ = std::make_unique<RunningServer>(db_.storage(), clock_.AsClock());
    }

    const RunningServer& server() const { return *server_; }

    // Checks the shared error shape, {"error": {"status": word, "message": text}}, next to the
    // HTTP status. The ASSERT on the empty body leaves only this helper, before the body is
    // parsed; the calling test goes on.
    static void ExpectError(const HttpReply& reply, int status, const std::string& word) {
        EXPECT_EQ(reply.status, status) << reply.body;
        ASSERT_FALSE(reply.body.empty());
        const json body = reply.Json();
        EXPECT_EQ(body["error"]["status"], word) << reply.body;
        EXPECT_TRUE(body["error"]["message"].is_string());
    }

    // Unwraps the "result" member of a successful reply. Any other status records a failure and
    // gives a null json, while a 200 without "result" throws from at().
    json Result(const HttpReply& reply) const {
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.status == 200 ? reply.Json().at("result") : json();
    }

    // The order of these members matters: they are destroyed in reverse, so the server goes first,
    // while the storage and the clock it was given still exist.
    TestStorage db_{GetParam()};
    testing::ManualClock clock_{1'700'000'000'000};
    std::unique_ptr<RunningServer> server_;
};

TEST_P(HttpRoutesTest, AProfileTravelsUpAndDownThroughTheFourFunctions) {
    const auto ann = server().SignIn("Ann");
    // Having no record is an ordinary answer for this function, false with timestamp 0, while
    // update and download treat the same state as 404.
    EXPECT_EQ(Result(server().Call("IsValidProfile", nullptr, ann.backendToken)).dump(),
              R"({"isValidProfile":false,"saveTimestamp":0})");
    ExpectError(server().Call("UpdateProfile", UpdateArgument({{"coins", 5}}), ann.backendToken),
                404, "NOT_FOUND");
    ExpectError(server().Call("DownloadProfile", nullptr, ann.backendToken), 404, "NOT_FOUND");

    const json added =
        Result(server().Call("AddNewProfile", WholeProfileArgument(100, 50), ann.backendToken));
    // With no earlier timestamp to stay above, the first one is the clock's own time.
    EXPECT_EQ(added.dump(), R"({"saveTimestamp":1700000000000})");
    const json check = Result(server().Call("IsValidProfile", json::object(), ann.backendToken));
    EXPECT_EQ(check["isValidProfile"], true);
    EXPECT_EQ(check["saveTimestamp"], added["saveTimestamp"]);

    // Moving the clock by 500 ms makes the next timestamp the new time, which can be told apart
    // from the previous one plus 1.
    clock_.Set(1'700'000'000'500);
    // The update carries changes, not totals: coins go from 100 to 100 - 30 = 70. removeAds is
    // sent as the number 1 but comes back as true, and the level sent under "3" comes back as
    // "L_3".
    const json updated = Result(
        server().Call("UpdateProfile",
                      UpdateArgument({{"coins", -30}, {"removeAds", 1}},
                                     {{"3", {{"PS", true}, {"AT", 1}, {"BS", 700}, {"ST", 2}}}}, 3),
                      ann.backendToken));
    EXPECT_EQ(updated["saveTimestamp"], 1'700'000'000'500);
    EXPECT_EQ(updated["previousSaveTimestamp"], added["saveTimestamp"]);

    const json download = Result(server().Call("DownloadProfile", nullptr, ann.backendToken));
    EXPECT_EQ(download["saveTimestamp"], 1'700'000'000'500);
    EXPECT_EQ(download["profileData"]["coins"], 70);
    EXPECT_EQ(download["profileData"]["removeAds"], true);
    // The keys are in alphabetical order because the reply was parsed into a plain json, which
    // sorts them. The text says nothing of their order on the wire.
    EXPECT_EQ(download["levelsData"]["L_3"].dump(), R"({"AT":1,"BS":700,"PS":true,"ST":2})");
    // A level from the upload is still there, so an update adds to the stored levels and does not
    // replace the set.
    EXPECT_TRUE(download["levelsData"].contains("L_1"));
    // The log line holds the deltas as sent, coins=-30 and not the new total of 70, and a field
    // the update left out shows as 0.
    EXPECT_NE(server().LogText().find("stored UpdateProfile user=" + ann.userId +
                                      " saveTimestamp=1700000000500 coins=-30 mana=0"),
              std::string::npos)
        << server().LogText();
}

TEST_P(HttpRoutesTest, TheFunctionsNeedTheCallersOwnBackendToken) {
    const auto ann = server().SignIn("Ann");
    const auto bob = server().SignIn("Bob");
    // Ann needs a stored record, so that the refusals below come from the token and not from a
    // missing profile.
    ASSERT_EQ(server().Call("AddNewProfile", WholeProfileArgument(111, 1), ann.backendToken).status,
              200);
    const std::string tokens[] = {
        "",                                   // missing
        std::string(64, 'a'),                 // well formed, issued to nobody
        "not a token",                        // malformed
        ann.socialToken,                      // the social network's, not the backend's
        ann.backendToken.substr(0, 63) + "x"  // almost
    };
    // Every wrong token gets the same 401 and the same word, whether it is absent, malformed,
    // unknown or of the other kind. The last one ends in x, which is no hex digit, so it cannot
    // match a real token by chance.
    for (const std::string& token : tokens) {
        ExpectError(server().Call("DownloadProfile", nullptr, token), 401, "UNAUTHENTICATED");
    }
    // Bob's token reaches Bob's record only.
    EXPECT_EQ(Result(server().Call("IsValidProfile", nullptr, bob.backendToken))["isValidProfile"],
              false);
    // Bob is signed in but has uploaded nothing, hence 404 and not 401. Ann's coins, still 111
    // afterwards, show that his delta of 1 did not land on her record.
    ExpectError(server().Call("UpdateProfile", UpdateArgument({{"coins", 1}}), bob.backendToken),
                404, "NOT_FOUND");
    EXPECT_EQ(
        Result(server().Call("DownloadProfile", nullptr, ann.backendToken))["profileData"]["coins"],
        111);
    // A header without the Bearer word is no token either.
    httplib::Client client("127.0.0.1", server().port());
    // A plain client sends this one, so that the header can hold the bare token. The token itself
    // is valid; only the scheme word is missing.
    const auto raw = client.Post("/functions/IsValidProfile", {{"Authorization", ann.backendToken}},
                                 R"({"data":null})", "application/json");
    // The result is empty when no reply came at all, so it has to be checked before it is
    // dereferenced.
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->status, 401);
    // Tokens never reach the log.
    for (const std::string& token : {ann.socialToken, ann.backendToken, bob.backendToken}) {
        // By now the log has seen sign-ins, accepted calls and refused ones, so each of those
        // paths is covered by the search.
        EXPECT_EQ(server().LogText().find(token), std::string::npos);
    }
}

TEST_P(HttpRoutesTest, AMalformedCallIsRefusedWithFourHundredAndChangesNothing) {
    const auto ann = server().SignIn("Ann");
    ASSERT_EQ(
        server().Call("AddNewProfile", WholeProfileArgument(100, 50), ann.backendToken).status,
        200);
    // The whole reply is kept as text, saveTimestamp included. The clock stands still, but an
    // accepted update would still raise the timestamp by 1, so even one that changed no value
    // would show in the comparison at the end.
    const std::string before = server().Call("DownloadProfile", nullptr, ann.backendToken).body;

    const std::string bodies[] = {
        R"({"data": {"profileData": {"coins": 5}, "levelsData": {}, )",  // not JSON
        R"([1, 2])",
        R"({"data": "profile"})",
        R"({"data": {"profileData": {"coins": 5.5}, "levelsData": {}, "maxLevel": 1}})",
        R"({"data": {"profileData": {"coins": 5}, "levelsData": {"L_3": {"PS": true, "AT": 0, "BS": 0, "ST": 0}}, "maxLevel": 1}})",
        R"({"data": {"profileData": {"coins": 5}, "levelsData": {"1000": {"PS": true, "AT": 0, "BS": 0, "ST": 0}}, "maxLevel": 1}})",
        R"({"data": {"profileData": {"coins": 5}, "levelsData": {"7": {"PS": 1, "AT": 0, "BS": 0, "ST": 0}}, "maxLevel": 1}})",
        R"({"data": {"profileData": {"removeAds": true}, "levelsData": {}, "maxLevel": 1}})",
    };
    // The first three bodies fail as a whole: cut-off JSON, an array at the top, and data that is
    // no object. The others are well formed but for one value each: fractional coins, a prefixed
    // level key, level 1000, a number for PS, and a boolean where removeAds wants a delta.
    for (const std::string& body : bodies) {
        ExpectError(server().Post("/functions/UpdateProfile", body, ann.backendToken), 400,
                    "INVALID_ARGUMENT");
    }
    // Valid JSON with data in it, but without profileData and levelsData.
    ExpectError(server().Post("/functions/AddNewProfile", R"({"data": {"userData": {}}})",
                              ann.backendToken),
                400, "INVALID_ARGUMENT");
    // IsValidProfile takes no argument, so even one unknown member is refused and not ignored.
    ExpectError(
        server().Post("/functions/IsValidProfile", R"({"data": {"x": 1}})", ann.backendToken), 400,
        "INVALID_ARGUMENT");
    // An unknown function name is a 404 in the same error shape as the others, even with a valid
    // token.
    ExpectError(server().Call("DeleteProfile", nullptr, ann.backendToken), 404, "NOT_FOUND");
    EXPECT_EQ(server().Call("DownloadProfile", nullptr, ann.backendToken).body, before);
}

TEST_P(HttpRoutesTest, ABodyOverTheCapIsRefusedBeforeItIsRead) {
    const auto ann = server().SignIn("Ann");
    ASSERT_EQ(server().Call("AddNewProfile", WholeProfileArgument(), ann.backendToken).status, 200);
    const std::string before = server().Call("DownloadProfile", nullptr, ann.backendToken).body;
    // Besides being too large in total, this string is too long for its field, which alone would
    // give 400. Getting 413 shows that the size is judged before the content.
    json argument = UpdateArgument({{"coins", 5}, {"daylyRewardState", std::string(300'000, '1')}});
    ExpectError(server().Call("UpdateProfile", argument, ann.backendToken), 413,
                "PAYLOAD_TOO_LARGE");
    // The largest real request, every level of a whole profile, is well under the cap.
    json whole = WholeProfileArgument();
    // Each level takes about 59 bytes as compact JSON, with two ten-digit numbers, so 999 of them
    // make some 59 KB. The cap must lie above that and below the 300,000 characters refused above.
    for (int n = 1; n <= 999; ++n) {
        whole["levelsData"]["L_" + std::to_string(n)] = {
            {"PS", true}, {"AT", 2147483647}, {"BS", 2147483647}, {"ST", 3}};
    }
    EXPECT_EQ(server().Call("AddNewProfile", whole, ann.backendToken).status, 200);
    EXPECT_NE(server().Call("DownloadProfile", nullptr, ann.backendToken).body, before);
}

// Six threads send 15 updates each to one record. An update that read the record, added its delta
// and wrote it back without holding others off would lose some of them, and the sums below would
// not come out.
TEST_P(HttpRoutesTest, ConcurrentUpdatesOfOneUserOverHttpLoseNoDelta) {
    const auto ann = server().SignIn("Ann");
    ASSERT_EQ(server().Call("AddNewProfile", WholeProfileArgument(0, 0), ann.backendToken).status,
              200);
    constexpr int kDevices = 6;
    constexpr int kUpdates = 15;
    // Sized before the threads start, so the outer vector never moves and each thread appends only
    // to its own entry, which needs no lock.
    std::vector<std::vector<int64_t>> stamps(kDevices);
    std::vector<std::thread> devices;
    for (int d = 0; d < kDevices; ++d) {
        // d is captured by value because the loop changes it while the threads run. The rest is
        // captured by reference and outlives them, since they are joined below.
        devices.emplace_back([&, d] {
            httplib::Client client("127.0.0.1", server().port());
            // One connection serves all 15 updates of a device, and small requests go out at once,
            // which keeps the updates close together and likely to overlap.
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            const std::string body =
                json{{"data",
                      UpdateArgument({{"coins", d + 1}, {"powerup5", -2}},
                                     {{std::to_string(d + 1),
                                       {{"PS", true}, {"AT", d}, {"BS", 10 * d}, {"ST", 1}}}})}}
                    .dump();
            for (int i = 0; i < kUpdates; ++i) {
                const auto reply = client.Post("/functions/UpdateProfile",
                                               {{"Authorization", "Bearer " + ann.backendToken}},
                                               body, "application/json");
                // An ASSERT here ends only this thread's lambda. The main thread goes on to the
                // join, and the updates that were not sent then show up in the totals.
                ASSERT_TRUE(reply);
                ASSERT_EQ(reply->status, 200) << reply->body;
                stamps[d].push_back(json::parse(reply->body)["result"]["saveTimestamp"]);
            }
        });
    }
    for (auto& device : devices) {
        device.join();
    }
    const json download = Result(server().Call("DownloadProfile", nullptr, ann.backendToken));
    // Device d adds d + 1 coins per update, so the total is 15 * (1 + 2 + 3 + 4 + 5 + 6) = 315.
    EXPECT_EQ(download["profileData"]["coins"], kUpdates * kDevices * (kDevices + 1) / 2);
    // The upload starts powerup5 at 5, and 90 updates take 2 each: 5 - 180 = -175. The server sets
    // no floor at zero.
    EXPECT_EQ(download["profileData"]["powerup5"], 5 - 2 * kUpdates * kDevices);
    // Level 6 belongs to the last device, d = 5, which sends BS as 10 * 5.
    EXPECT_EQ(download["levelsData"]["L_6"]["BS"], 50);
    std::vector<int64_t> all;
    for (const auto& own : stamps) {
        all.insert(all.end(), own.begin(), own.end());
    }
    std::sort(all.begin(), all.end());
    // Sorting puts equal timestamps side by side, so finding no equal neighbours means that all 90
    // differ, although the clock never moved. The stored timestamp must then be the highest one
    // handed out.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(download["saveTimestamp"], all.back());
}

TEST_P(HttpRoutesTest, TheSocialStandInSignsInByNameAndServesIdNameAndPictures) {
    // The spaces around the name are trimmed before the account is looked up, so this login and
    // the plain "Ann" below reach the same account.
    const HttpReply first = server().Post("/social/login", R"({"name": "  Ann  "})");
    ASSERT_EQ(first.status, 200) << first.body;
    const HttpReply second = server().Post("/social/login", R"({"name": "Ann"})");
    const HttpReply other = server().Post("/social/login", R"({"name": "Bob"})");
    // One name, one account, on any device; a new token each time.
    EXPECT_EQ(first.Json()["userId"], second.Json()["userId"]);
    EXPECT_EQ(first.Json()["name"], "Ann");
    EXPECT_NE(first.Json()["accessToken"], second.Json()["accessToken"]);
    EXPECT_NE(first.Json()["userId"], other.Json()["userId"]);
    const std::string socialId = first.Json()["userId"];
    EXPECT_TRUE(std::all_of(socialId.begin(), socialId.end(), ::isdigit)) << socialId;

    const std::string token = second.Json()["accessToken"];
    // The fields parameter picks the members of the reply, and nothing beyond them is sent. A
    // field outside the known ones is refused as a whole, not left out.
    EXPECT_EQ(server().Get("/social/me?fields=id,name", token).Json(),
              (json{{"id", socialId}, {"name", "Ann"}}));
    EXPECT_EQ(server().Get("/social/me?fields=name", token).Json(), (json{{"name", "Ann"}}));
    ExpectError(server().Get("/social/me?fields=id,email", token), 400, "INVALID_ARGUMENT");
    ExpectError(server().Get("/social/me?fields=id,name"), 401, "UNAUTHENTICATED");

    const HttpReply picture =
        server().Get("/social/me/picture?type=square&height=512&width=512", token);
    ASSERT_EQ(picture.status, 200);
    EXPECT_EQ(picture.contentType, "image/png");
    // 24 bytes cover the PNG signature (8), the IHDR's length and type (8) and its width and
    // height (8), so the reads below stay inside the body. 512 is 00 00 02 00 in big-endian, which
    // puts the 2 at byte 18 and a 0 at byte 19.
    ASSERT_GT(picture.body.size(), 24u);
    EXPECT_EQ(picture.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The IHDR's width, big-endian at byte 16: 512.
    EXPECT_EQ(static_cast<unsigned char>(picture.body[18]), 2);
    EXPECT_EQ(static_cast<unsigned char>(picture.body[19]), 0);
    const std::string bobId = other.Json()["userId"];
    // A signed-in user may fetch another account's picture by its id. An id that belongs to nobody
    // is a 404, and an oversized picture is a 400.
    const HttpReply friendPicture =
        server().Get("/social/" + bobId + "/picture?type=square&height=128&width=128", token);
    EXPECT_EQ(friendPicture.status, 200);
    EXPECT_NE(friendPicture.body, picture.body);
    ExpectError(server().Get("/social/999999/picture?type=square&height=128&width=128", token), 404,
                "NOT_FOUND");
    ExpectError(server().Get("/social/me/picture?type=square&height=5000&width=5000", token), 400,
                "INVALID_ARGUMENT");

    for (const char* body :
         {R"({"name": ""})", R"({"name": "   "})", R"({"name": 7})", R"({})", R"({"name": "a\nb"})",
          R"({"name": "12345678901234567890123456789012x"})", "Ann"}) {
        // Refused are a name that is empty, or empty once trimmed, one that is not a string, a
        // missing one, one with a line break (JSON decodes the escape), one of 33 characters, and
        // a body that is not JSON.
        ExpectError(server().Post("/social/login", body), 400, "INVALID_ARGUMENT");
    }
}

TEST_P(HttpRoutesTest, TheBackendSignInGivesOneUserPerAccountAndSignOutEndsTheSession) {
    const auto phone = server().SignIn("Ann");
    const auto tablet = server().SignIn("Ann");
    const auto bob = server().SignIn("Bob");
    EXPECT_EQ(phone.userId, tablet.userId);
    EXPECT_NE(phone.userId, bob.userId);
    EXPECT_NE(phone.backendToken, tablet.backendToken);
    EXPECT_GE(phone.backendToken.size(), 32u);  // at least 128 bits in hex

    // This token is well formed but was issued to nobody. The next call tries a real backend
    // token, which must not pass for a social one, just as the reverse is refused by the profile
    // functions.
    ExpectError(server().Post("/auth/signInWithSocialToken",
                              json{{"accessToken", std::string(64, 'f')}}.dump()),
                401, "UNAUTHENTICATED");
    ExpectError(server().Post("/auth/signInWithSocialToken",
                              json{{"accessToken", phone.backendToken}}.dump()),
                401, "UNAUTHENTICATED");
    ExpectError(server().Post("/auth/signInWithSocialToken", R"({"token": 5})"), 400,
                "INVALID_ARGUMENT");

    // Signing out ends the session of the token it is sent with, not all sessions of the user,
    // which is why the tablet is tried afterwards.
    EXPECT_EQ(server().Post("/auth/signOut", "", phone.backendToken).status, 200);
    ExpectError(server().Call("IsValidProfile", nullptr, phone.backendToken), 401,
                "UNAUTHENTICATED");
    // The other device's session is its own.
    EXPECT_EQ(server().Call("IsValidProfile", nullptr, tablet.backendToken).status, 200);
}

TEST_P(HttpRoutesTest, ASessionOutlivesARestartOfTheServer) {
    const auto ann = server().SignIn("Ann");
    ASSERT_EQ(server().Call("AddNewProfile", WholeProfileArgument(42, 1), ann.backendToken).status,
              200);
    // The first server is stopped before the storage is reopened. server() must not be used from
    // here on, as it would dereference null.
    server_.reset();
    const auto storage = db_.Reopen();
    RunningServer restarted(*storage, clock_.AsClock());
    // The token was issued by the first server, so accepting it here means that sessions are read
    // from the database and not from memory. The social token is tried the same way below.
    const HttpReply download = restarted.Call("DownloadProfile", nullptr, ann.backendToken);
    ASSERT_EQ(download.status, 200) << download.body;
    EXPECT_EQ(download.Json()["result"]["profileData"]["coins"], 42);
    EXPECT_EQ(restarted.Get("/social/me?fields=id", ann.socialToken).status, 200);
}

TEST_P(HttpRoutesTest, TheVersionFileHoldsTheLatestVersionWhateverTheQuery) {
    ServerSettings settings;
    settings.latestVersion = "1.2.0";
    // This server runs beside the fixture's on the same storage and differs in its settings. The
    // fixture's server was given none and answers with the version of the build.
    RunningServer announcing(db_.storage(), clock_.AsClock(), settings);
    const HttpReply reply = announcing.Get("/appVersionCheck/quillmere_android_google.txt?p=4711");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "1.2.0");
    EXPECT_EQ(server().Get("/appVersionCheck/quillmere_android_google.txt").body,
              QUILLMERE_VERSION);
    ExpectError(server().Get("/appVersionCheck/other.txt"), 404, "NOT_FOUND");
}

// One instantiation per storage kind gives the tests separate name prefixes, so that either kind
// can be chosen with a test filter.
INSTANTIATE_TEST_SUITE_P(Sqlite, HttpRoutesTest, ::testing::Values(StorageKind::Sqlite),
                         testing::StorageKindName);
INSTANTIATE_TEST_SUITE_P(Postgres, HttpRoutesTest, ::testing::Values(StorageKind::Postgres),
                         testing::StorageKindName);

}  // namespace
}  // namespace server

namespace server {
namespace {

TEST(ServerListener, ASecondServerCannotShareTheFirstOnesPort) {
    // The database, the clock and the log are declared before the servers, so they outlive both.
    testing::TestStorage db(testing::StorageKind::Sqlite);
    testing::ManualClock clock(1);
    std::ostringstream logText;
    ServerLog log(logText);
    ServerSettings settings;
    settings.port = 0;
    QuillmereServer first(db.storage(), settings, log, clock.AsClock());
    // Port 0 lets the system choose a free port, and Start returns the one it got. The second
    // server is then pointed at exactly that port while the first still listens.
    settings.port = first.Start();
    QuillmereServer second(db.storage(), settings, log, clock.AsClock());
    EXPECT_THROW(second.Bind(), std::runtime_error);
}

}  // namespace
}  // namespace server
