/*
 * Checks the rules that turn a stored profile and a request into the next stored profile and its
 * replies, with no server or database and with the time passed in as a number. Tests start from
 * Uploaded, apply changes through Updated, each call giving a new StoredProfile that feeds the
 * next, and then look at the record or at the download reply. Arguments pass through the real
 * payload readers, so they must be valid there before a rule sees them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ServerTestSupport.h"
#include "server/FunctionError.h"
#include "server/ProfileArithmetic.h"
#include "server/ProfilePayloads.h"
#include "server/ProfileRules.h"

namespace server {
namespace {

using nlohmann::json;
using testing::UpdateArgument;
using testing::WholeProfileArgument;

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// A first upload: nullopt says that there is no earlier record whose timestamp has to be exceeded,
// so the result carries nowMs itself.
StoredProfile Uploaded(int64_t nowMs) {
    return ReplaceProfile(std::nullopt, ReadAddNewProfileArgument(WholeProfileArgument()), nowMs);
}

StoredProfile Updated(const StoredProfile& stored, const json& argument, int64_t nowMs) {
    return ApplyUpdate(stored, ReadUpdateProfileArgument(argument), nowMs);
}

TEST(SaveTimestamp, IsAboveThePreviousAndNeverBehindTheClock) {
    struct Case {
        int64_t previous;
        int64_t now;
        int64_t expected;
    };
    // The result is the larger of the clock and the previous timestamp plus 1. The last case is
    // the one exception to strict growth: nothing lies above the largest 64-bit value, so it stays
    // there and does not overflow.
    const Case cases[] = {
        {0, 1000, 1000},     // first store: the time
        {1000, 5000, 5000},  // clock ahead: the time
        {5000, 5000, 5001},  // same millisecond: one above
        {9000, 5000, 9001},  // clock stepped back: one above
        {std::numeric_limits<int64_t>::max(), 0, std::numeric_limits<int64_t>::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextSaveTimestamp(c.previous, c.now), c.expected)
            << c.previous << " at " << c.now;
    }
}

TEST(SaveTimestamp, IncreasesStrictlyOverAReplaceAndUpdatesWithAStoppedClock) {
    StoredProfile stored = Uploaded(7000);
    EXPECT_EQ(stored.saveTimestamp, 7000);
    int64_t last = stored.saveTimestamp;
    for (int i = 0; i < 3; ++i) {
        // The clock stands at 7000 throughout, so the three updates get 7001, 7002 and 7003.
        stored = Updated(stored, UpdateArgument({{"coins", 1}}), 7000);
        EXPECT_EQ(stored.saveTimestamp, last + 1);
        last = stored.saveTimestamp;
    }
    // A new upload replaces the record, still above every stamp before it.
    stored = ReplaceProfile(stored, ReadAddNewProfileArgument(WholeProfileArgument()), 10);
    // The clock has gone back to 10, yet the replacement gets 7004. That is why ReplaceProfile is
    // given the old record although it keeps none of its values.
    EXPECT_EQ(stored.saveTimestamp, last + 1);
    EXPECT_TRUE(IsValidProfileReply(stored)["saveTimestamp"].is_number_integer());
}

TEST(ProfileFunctions, WithoutARecordTheCheckSaysNoAndUpdateAndDownloadFault) {
    EXPECT_EQ(IsValidProfileReply(std::nullopt).dump(),
              R"({"isValidProfile":false,"saveTimestamp":0})");
    try {
        ApplyUpdate(std::nullopt, ReadUpdateProfileArgument(UpdateArgument({{"coins", 5}})), 1);
        // Reached only if nothing was thrown. Without it, a call that wrongly succeeded would skip
        // the catch and pass.
        FAIL() << "an update without a record must fault";
    } catch (const FunctionError& e) {
        EXPECT_EQ(e.kind(), FailureKind::NotFound);
    }
    try {
        DownloadProfileReply(std::nullopt);
        FAIL() << "a download without a record must fault";
    } catch (const FunctionError& e) {
        EXPECT_EQ(e.kind(), FailureKind::NotFound);
    }
}

TEST(ProfileFunctions, AddNewProfileReplacesEverythingStored) {
    StoredProfile stored = Uploaded(100);
    // Moves the record away from the uploaded values first, to 140 coins, ads removed, monster 9
    // and an extra level 30, so that anything left over after the replacement would show.
    stored = Updated(stored,
                     UpdateArgument({{"coins", 40}, {"removeAds", 1}, {"monster", 9}},
                                    {{"30", {{"PS", true}, {"AT", 1}, {"BS", 10}, {"ST", 2}}}}),
                     200);
    json fresh = WholeProfileArgument(7, 8);
    fresh["levelsData"] = json::object();
    stored = ReplaceProfile(stored, ReadAddNewProfileArgument(fresh), 300);

    const auto reply = DownloadProfileReply(stored);
    EXPECT_EQ(reply["profileData"]["coins"], 7);
    EXPECT_EQ(reply["profileData"]["mana"], 8);
    // Replacing does not merge: ad removal goes back to false and monster from 9 to 2, although an
    // update could lower neither. With no levels the reply still holds an empty object, not null.
    EXPECT_EQ(reply["profileData"]["removeAds"], false);
    EXPECT_EQ(reply["profileData"]["monster"], 2);
    EXPECT_EQ(reply["levelsData"].dump(), "{}");
}

TEST(ProfileFunctions, DeltasSumInSixtyFourBitsWithNoFloorAndAreHeldToThirtyTwoWhenSent) {
    StoredProfile stored = Uploaded(1);
    // Coins: 100 + max + max goes past 32 bits; the sum is kept and the download holds it.
    stored = Updated(stored, UpdateArgument({{"coins", kIntMax}, {"mana", -80}}), 2);
    stored = Updated(stored, UpdateArgument({{"coins", kIntMax}, {"mana", -80}}), 3);
    // 100 + 2 * 2147483647 = 4294967394. The int64_t in the expectation keeps the test's own
    // product from overflowing.
    EXPECT_EQ(stored.record.coins, 100 + 2 * int64_t{kIntMax});
    EXPECT_EQ(stored.record.mana, 50 - 160);  // no floor on the server
    auto reply = DownloadProfileReply(stored);
    // The limit applies to the reply only; the record keeps the full sum, which the next step
    // relies on.
    EXPECT_EQ(reply["profileData"]["coins"], kIntMax);
    EXPECT_EQ(reply["profileData"]["mana"], -110);

    // Spending it all back comes out exact, which a 32-bit sum would not.
    stored = Updated(stored, UpdateArgument({{"coins", -kIntMax}}), 4);
    stored = Updated(stored, UpdateArgument({{"coins", -kIntMax}}), 5);
    // Had the stored value been held to 32 bits, it would have stood at 2147483647 and ended at
    // -2147483647 after the two withdrawals, not at 100.
    EXPECT_EQ(DownloadProfileReply(stored)["profileData"]["coins"], 100);

    // The same at the lower end: two deltas of -2147483648 take the sum below 32 bits, and the
    // reply holds it at the minimum.
    stored = Updated(stored, UpdateArgument({{"powerup3", kIntMin}}), 6);
    stored = Updated(stored, UpdateArgument({{"powerup3", kIntMin}}), 7);
    reply = DownloadProfileReply(stored);
    EXPECT_EQ(reply["profileData"]["powerup3"], kIntMin);
    EXPECT_EQ(reply["profileData"]["powerup1"], 1);  // untouched by the others' deltas
}

TEST(ProfileFunctions, AdRemovalIsSetByAPositiveDeltaAndNeverTakenBack) {
    StoredProfile stored = Uploaded(1);
    stored = Updated(stored, UpdateArgument({{"removeAds", 0}}), 2);
    EXPECT_FALSE(stored.record.removeAds);
    stored = Updated(stored, UpdateArgument({{"removeAds", 1}}), 3);
    EXPECT_TRUE(stored.record.removeAds);
    // A negative delta is valid input and is accepted, but it does not clear the flag.
    stored = Updated(stored, UpdateArgument({{"removeAds", -1}}), 4);
    EXPECT_TRUE(stored.record.removeAds);
    EXPECT_EQ(DownloadProfileReply(stored)["profileData"]["removeAds"], true);
}

TEST(ProfileFunctions, TheHighestMonsterIsKeptAndEachSnapshotSentReplacesTheStoredOne) {
    StoredProfile stored = Uploaded(1);  // monster 2
    // Monster is sent as a value, not as a delta: the larger of 2 and 6 is 6, and the later 4
    // leaves it there.
    stored = Updated(stored, UpdateArgument({{"monster", 6}}), 2);
    stored = Updated(stored, UpdateArgument({{"monster", 4}}), 3);
    EXPECT_EQ(stored.record.monster, 6);

    json mission = testing::MissionStateJson();
    mission["actMissionValue"] = 1;  // lower than stored: a snapshot is not merged, it replaces
    stored = Updated(
        stored, UpdateArgument({{"daylyRewardState", "4|1|5|6"}, {"missionState", mission}}), 4);
    // An update without snapshots leaves them as they are.
    stored = Updated(stored, UpdateArgument({{"coins", 1}}), 5);
    const auto reply = DownloadProfileReply(stored);
    EXPECT_EQ(reply["profileData"]["daylyRewardState"], "4|1|5|6");
    EXPECT_EQ(reply["profileData"]["missionState"]["actMissionValue"], 1);
    EXPECT_EQ(reply["profileData"]["monster"], 6);
}

TEST(ProfileFunctions, EachLevelTakesTheHigherValuePerFieldWithPassedOred) {
    StoredProfile stored = Uploaded(1);  // L_1: passed, 0, 1200, 3; L_2: passed, 2, 900, 1
    // Each field is merged alone, so the result can mix two plays. L_1 takes AT 4 from the update
    // but keeps BS 1200 and ST 3, and L_2 keeps AT 2 but takes BS 1500 and ST 2. PS stays true
    // although false was sent.
    stored = Updated(stored,
                     UpdateArgument({}, {{"1", {{"PS", false}, {"AT", 4}, {"BS", 800}, {"ST", 2}}},
                                         {"2", {{"PS", false}, {"AT", 1}, {"BS", 1500}, {"ST", 2}}},
                                         {"12", {{"PS", false}, {"AT", 1}, {"BS", 0}, {"ST", 0}}}}),
                     2);
    const auto levels = DownloadProfileReply(stored)["levelsData"];
    EXPECT_EQ(levels["L_1"].dump(), R"({"PS":true,"AT":4,"BS":1200,"ST":3})");
    EXPECT_EQ(levels["L_2"].dump(), R"({"PS":true,"AT":2,"BS":1500,"ST":2})");
    // A level not stored before is taken as sent, even when it was not passed.
    EXPECT_EQ(levels["L_12"].dump(), R"({"PS":false,"AT":1,"BS":0,"ST":0})");
}

TEST(ProfileFunctions, ADownloadHasEveryKeyTheDevicesReadWithLevelsInNumberOrder) {
    json argument = WholeProfileArgument();
    // Sorted as text, L_10 would come before L_2. These two levels make such an order visible.
    argument["levelsData"]["L_10"] = {{"PS", true}, {"AT", 0}, {"BS", 1}, {"ST", 1}};
    argument["levelsData"]["L_999"] = {{"PS", false}, {"AT", 3}, {"BS", 0}, {"ST", 0}};
    const auto reply =
        DownloadProfileReply(ReplaceProfile(std::nullopt, ReadAddNewProfileArgument(argument), 5));
    EXPECT_TRUE(reply["saveTimestamp"].is_number_integer());
    std::string keys;
    // Collects the keys in the order the reply yields them, so the comparison checks their order
    // as well as their presence.
    for (const auto& [key, value] : reply["profileData"].items()) {
        keys += key + " ";
    }
    EXPECT_EQ(keys,
              "coins mana powerup1 powerup2 powerup3 powerup4 powerup5 removeAds monster "
              "daylyRewardState missionState ");
    // Dumped and parsed again into a plain json, so that only the content is compared and not the
    // key order of the reply.
    EXPECT_EQ(json::parse(reply["profileData"]["missionState"].dump()),
              testing::MissionStateJson());
    std::string levels;
    for (const auto& [key, value] : reply["levelsData"].items()) {
        levels += key + " ";
    }
    EXPECT_EQ(levels, "L_1 L_2 L_10 L_999 ");
}

}  // namespace
}  // namespace server
