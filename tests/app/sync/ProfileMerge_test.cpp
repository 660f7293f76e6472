/*
 * Checks how a downloaded profile is folded into the device's, one group of values at a time:
 * amounts, powerups, ad removal, monster, calendar, mission and levels. The fixture prepares the
 * singletons, a test sets the device's side in the profile and the transactions queue, and Merge
 * passes the server's JSON to DatabaseManager and reports whether a save followed. That result
 * matters as much as the values, since a merge that changes nothing must not save. Many tests are
 * tables of cases run in a loop, so each round first puts back the profile or queue state it
 * depends on.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/time/DateTime.h"
#include "meta/MissionsManager.h"
#include "meta/daily/DaylyRewardsSetsManager.h"
#include "tests/support/LoggedLines.h"
#include "tests/support/ServiceFakes.h"
#include "tests/support/SyncReset.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using nlohmann::json;

// The runner's wall clock is set to this instant, so missions that end relative to it do not
// depend on the day the tests run.
const DateTime kNow(2024, 6, 1, 12, 0, 0, DateTimeKind::Local);
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// The parameters are json and not bool or int, so that a case can send texts, fractions or
// nonsense in place of a proper value.
json Level(json passed, json attempts, json best, json stars) {
    return {{"PS", passed}, {"AT", attempts}, {"BS", best}, {"ST", stars}};
}

// In the order of the server's level entries.
LevelStats Stats(bool passed, int32_t attempts, int32_t best, int32_t stars) {
    LevelStats stats;
    stats.passed = passed;
    stats.attempts = attempts;
    stats.bestScore = best;
    stats.stars = stars;
    return stats;
}

// The merge of a downloaded profile into a new player's, online, with an empty queue, the
// daily-reward sets loaded and mission reward sets 1..6.
class ProfileMergeTest : public ::testing::Test {
protected:
    // The profile, the sync manager and the reward sets are process-wide and keep what an earlier
    // test left, so all are put back here before the test body runs.
    ProfileMergeTest() {
        runner.SetWallClock(kNow);
        ProfileManager::instance().ClearProfile();
        profile().onlineProfile = true;
        testing_support::ResetSyncManager();
        DaylyRewardsSetsManager::LoadSets();
        MissionsManager::rewardsList = RewardsSetsList();
        // Ids 1 to 6 cover the sets the tests name, such as 1,2,3 and 4,5,6, while an id like 99
        // stays unknown and makes a mission invalid.
        for (int id = 1; id <= 6; ++id) {
            MissionsManager::rewardsList.sets.push_back({id, {{6, 10}}});
        }
    }
    // The body runs while the folder, fakes and runner still exist, so the singletons are reset
    // before the members they may use are destroyed.
    ~ProfileMergeTest() override {
        testing_support::ResetSyncManager();
        ProfileManager::instance().ClearProfile();
        MissionsManager::rewardsList = RewardsSetsList();
    }
    // Returns a reference to the live profile, so a test's assignments are the device state that
    // the next merge sees.
    static Profile& profile() { return ProfileManager::instance().profile; }
    static TransactionsQueue& queue() { return sync().transactions; }
    static DatabaseManager& sync() { return DatabaseManager::instance(); }
    // Merges and says whether the profile was saved.
    static bool Merge(const json& profileData, const json& levelsData = json::object(),
                      int32_t coins = 0, int32_t mana = 0,
                      const std::optional<std::array<int32_t, 5>>& powerups = std::nullopt) {
        // The counter is compared before and after, so several saves in one merge still read as
        // one yes, and a save made earlier by the test does not count.
        const uint64_t saves = ProfileManager::instance().saves();
        sync().MergeProfile(profileData, levelsData, coins, mana, powerups);
        return ProfileManager::instance().saves() > saves;
    }

    // Members are destroyed in reverse order: the runner goes first, then the fakes, and the data
    // folder last.
    engine::TempDataFolder folder;
    testing_support::ServiceFakes fakes;
    engine::HeadlessRunner runner;
};

// Coins and mana: the server's value plus what the device sent with the update before the
// merge and what is still pending, summed in 64 bits, never below 0 and held at the int range.
TEST_F(ProfileMergeTest, CoinsAndManaAreTheServersPlusTheDevicesDeltas) {
    struct Case {
        const char* name;
        json server;
        // The amount handed to the merge as an argument, while pending goes through the queue;
        // with 300 from the server, 50 sent and 25 pending the result is 375.
        int32_t sent;
        int32_t pending;
        int32_t expected;
        bool changed;
    };
    // The device starts at 100 in each case. The int-range case sums kIntMax + 1 + kIntMax, which
    // would wrap in 32 bits, and ends at kIntMax. The fraction 99.5 rounds to 100, which the
    // device already has, so nothing is saved. A value that cannot be read, or 3'000'000'000,
    // which no int32_t holds, leaves the 100 alone and adds no deltas either.
    const std::vector<Case> cases = {
        {"the server's", 300, 0, 0, 300, true},
        {"plus the update sent", 300, 50, 0, 350, true},
        {"plus the pending", 300, 50, 25, 375, true},
        {"below 0 is 0", 100, -150, 0, 0, true},
        {"beyond the int range is held", kIntMax, 1, kIntMax, kIntMax, true},
        {"a text", "120", 0, 0, 120, true},
        {"a fraction", 99.5, 0, 0, 100, false},
        {"null is 0", nullptr, 5, 0, 5, true},
        {"unreadable: untouched", "lots", 50, 25, 100, false},
        {"too large: untouched", 3'000'000'000LL, 0, 0, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Coins and mana follow the same rule, so each case runs once for either key.
        for (const char* key : {"coins", "mana"}) {
            SCOPED_TRACE(key);
            const bool coins = std::string(key) == "coins";
            profile().coins = 100;
            profile().mana = 100;
            // A fresh queue drops the pending delta of the previous round, which would otherwise
            // be added again.
            queue() = TransactionsQueue();
            queue().DeltaEvent(coins ? TQD::COINS : TQD::MANA, c.pending);
            const bool saved =
                Merge({{key, c.server}}, json::object(), coins ? c.sent : 0, coins ? 0 : c.sent);
            EXPECT_EQ(coins ? profile().coins : profile().mana, c.expected);
            // The amount that the server did not name must keep its 100, which would show a delta
            // applied to the wrong one.
            EXPECT_EQ(coins ? profile().mana : profile().coins, 100);
            EXPECT_EQ(saved, c.changed);
        }
    }
}

TEST_F(ProfileMergeTest, EachPowerupIsTheServersPlusTheDevicesDeltasAndAMissingOneStays) {
    profile().powerups = {3, 3, 3, 2, 2};
    queue().DeltaEvent(TQD::POWERUP5, 2);
    // Server plus sent plus pending: powerup1 is 10 + 1 = 11, powerup2 is 1 - 5 and stops at 0,
    // powerup4 is the text "4" read as 4, and powerup5 is 0 + 1 + 2 = 3. Powerup3 is missing from
    // the download, so it stays 3 and its sent 9 is not added.
    EXPECT_TRUE(Merge({{"powerup1", 10}, {"powerup2", 1}, {"powerup4", "4"}, {"powerup5", 0}},
                      json::object(), 0, 0, std::array<int32_t, 5>{1, -5, 9, 0, 1}));
    EXPECT_EQ(profile().powerups, (std::array<int32_t, 5>{11, 0, 3, 4, 3}));

    // Without an update before the merge only the pending deltas are added.
    EXPECT_TRUE(Merge({{"powerup1", 10}}));
    // The sent 1 of the first merge is not remembered, so 11 goes back to the server's plain 10.
    EXPECT_EQ(profile().powerups[0], 10);
    EXPECT_FALSE(Merge({{"powerup1", 10}})) << "nothing changed, nothing saved";
}

// The server's "no ad removal" takes the device's away only when the device has no purchase
// on its way: a pending or just-sent REMOVEADS delta means it has one.
TEST_F(ProfileMergeTest, AdRemovalIsTheServersButNeverRevokesAPurchaseOnItsWay) {
    struct Case {
        const char* name;
        json server;
        bool device;
        int32_t pending;
        int32_t inRequest;
        bool expected;
    };
    // Only a readable "no" from the server with both counters at 0 takes the removal away. A value
    // such as "maybe" counts as no answer and not as false, so the device keeps what it has.
    const std::vector<Case> cases = {
        {"server true", true, false, 0, 0, true},
        {"server false over the device's true", false, true, 0, 0, false},
        {"a purchase pending", false, true, 1, 0, true},
        {"a purchase just sent", false, true, 0, 1, true},
        {"server 1", 1, false, 0, 0, true},
        {"server \"False\"", "False", true, 0, 0, false},
        {"unreadable: untouched", "maybe", true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile().removeAds = c.device;
        queue() = TransactionsQueue();
        // The counters are set directly, so that pending and in-request purchases can be tried
        // separately.
        queue().removeAds = c.pending;
        queue().removeAdsInRequest = c.inRequest;
        Merge({{"removeAds", c.server}});
        EXPECT_EQ(profile().removeAds, c.expected);
    }
}

TEST_F(ProfileMergeTest, TheDefeatedMonsterOnlyRises) {
    profile().lastDestroyedMonsterId = 6;
    // 4 is below the device's 6, so the value stays and nothing is saved; the higher 7 is taken.
    EXPECT_FALSE(Merge({{"monster", 4}}));
    EXPECT_EQ(profile().lastDestroyedMonsterId, 6);
    EXPECT_TRUE(Merge({{"monster", 7}}));
    EXPECT_EQ(profile().lastDestroyedMonsterId, 7);
}

TEST_F(ProfileMergeTest, TheCalendarIsTakenOnlyWhenEveryPartIsValid) {
    // The largest tick count a DateTime can hold; it is accepted as a timestamp, while one tick
    // more is refused.
    const int64_t max = DateTime::kMaxTicks;
    struct Case {
        std::string text;
        bool applied;
    };
    // The text has four parts split by bars: day, set, reward timestamp and reset timestamp, both
    // in ticks. Exactly four must be present and readable; days 0 and 29 are refused, and so are
    // sets outside 0 and 1 and negative ticks.
    const std::vector<Case> cases = {
        {"12|1|638400000000000000|638500000000000000", true},
        {"1|0|0|" + std::to_string(max), true},
        {"29|1|0|0", false},
        {"0|1|0|0", false},
        {"12|2|0|0", false},  // a third set the device does not have
        {"12|-1|0|0", false},
        {"12|1|0", false},
        {"12|1|0|0|0", false},
        {"12|1|-1|0", false},
        {"12|1|0|" + std::to_string(max + 1), false},
        {"12|one|0|0", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ProfileManager::instance().ClearProfile();
        const Profile before = profile();
        EXPECT_EQ(Merge({{"daylyRewardState", c.text}}), c.applied);
        if (!c.applied) {
            // The whole profile is compared, so a text whose first parts are valid, such as
            // 12|1|0, must not leave day 12 behind.
            EXPECT_EQ(profile(), before);
        }
    }
    Merge({{"daylyRewardState", "12|1|638400000000000000|638500000000000000"}});
    EXPECT_EQ(profile().daylyRewardDay, 12);
    EXPECT_EQ(profile().daylyRewardSet, 1);
    // Ticks are taken over unchanged and marked as local time, with no shift between time zones.
    EXPECT_EQ(profile().daylyRewardTimestamp.Ticks(), 638'400'000'000'000'000);
    EXPECT_EQ(profile().daylyRewardTimestamp.Kind(), DateTimeKind::Local);
    EXPECT_EQ(profile().callendarResetTimestamp.Ticks(), 638'500'000'000'000'000);
}

// A calendar or mission the device reported since is newer than the download's: the server
// gets the device's with the update, and the merge leaves it.
TEST_F(ProfileMergeTest, ACalendarOrMissionTheDeviceReportedSinceIsKept) {
    const json server = {{"daylyRewardState", "12|1|0|0"},
                         {"missionState",
                          {{"missionType", 3},
                           {"missionId", 2},
                           {"missionRewardsSets", "1,2,3"},
                           {"missionTresholds", "5,10,15"},
                           {"actMissionValue", 4},
                           {"missionEndTimestamp", 1'800'000'000'000},
                           {"missionSuccess", false}}}};
    const std::array<int32_t, 3> sets{1, 2, 3};
    for (const bool inRequest : {false, true}) {
        SCOPED_TRACE(inRequest ? "in the request" : "pending");
        ProfileManager::instance().ClearProfile();
        queue() = TransactionsQueue();
        // These events fill only the queue and not the profile, so a profile still at day 1 with
        // mission id 0 shows that the merge wrote neither group.
        queue().DaylyRewardStateEvent(5, 0, 0, 0);
        queue().MissionStateEvent(4, 9, sets, sets, 1, kNow, false);
        if (inRequest) {
            // Moves the reported states from pending to in-request, where they must protect the
            // device's values just the same until the update is done.
            queue().MoveToRequest();
        }
        EXPECT_FALSE(Merge(server));
        EXPECT_EQ(profile().daylyRewardDay, 1);
        EXPECT_EQ(profile().missionId, 0);
    }
}

TEST_F(ProfileMergeTest, TheMissionIsAdoptedOrAdvancedOnlyWhenValid) {
    // Two days past the test's clock, so the device's mission is still running when the server's
    // arrives.
    const DateTime runningUntil = kNow.AddDays(2);
    struct Device {
        int32_t type;
        int32_t id;
        int32_t value;
    };
    struct Case {
        const char* name;
        std::optional<Device> device;  // none: no mission running
        // Changes one thing in an otherwise valid server mission, so that a refusal can only come
        // from that change.
        std::function<void(json&)> edit;
        int32_t expectedId;
        int32_t expectedValue;
        bool changed;
    };
    // The server sends mission 2 with progress 4. With the same id on the device, type 1 takes the
    // 4 even over 6, while type 3 goes from 3 up to 4 but keeps 6. A running mission with another
    // id wins over the server's. Invalid missions meet a device without one, so id 0 and progress
    // 0 mean that nothing was adopted.
    const std::vector<Case> cases = {
        {"none running: adopted", std::nullopt, [](json&) {}, 2, 4, true},
        {"same levels mission: the server's count, even lower", Device{1, 2, 6},
         [](json& m) { m["missionType"] = 1; }, 2, 4, true},
        {"same mission of another kind: a higher count", Device{3, 2, 3}, [](json&) {}, 2, 4, true},
        {"same mission of another kind: a lower count stays", Device{3, 2, 6}, [](json&) {}, 2, 6,
         false},
        {"another mission running: untouched", Device{3, 8, 1}, [](json&) {}, 8, 1, false},
        {"thresholds that fall", std::nullopt, [](json& m) { m["missionTresholds"] = "5,3,8"; }, 0,
         0, false},
        {"progress past the last threshold", std::nullopt,
         [](json& m) { m["actMissionValue"] = 16; }, 0, 0, false},
        {"a reward set that does not exist", std::nullopt,
         [](json& m) { m["missionRewardsSets"] = "1,2,99"; }, 0, 0, false},
        {"two reward sets", std::nullopt, [](json& m) { m["missionRewardsSets"] = "1,2"; }, 0, 0,
         false},
        {"a threshold of 0", std::nullopt, [](json& m) { m["missionTresholds"] = "0,10,15"; }, 0, 0,
         false},
        {"an unknown kind", std::nullopt, [](json& m) { m["missionType"] = 10; }, 0, 0, false},
        {"id 0", std::nullopt, [](json& m) { m["missionId"] = 0; }, 0, 0, false},
        {"a negative end", std::nullopt, [](json& m) { m["missionEndTimestamp"] = -1; }, 0, 0,
         false},
        {"a value missing", std::nullopt, [](json& m) { m.erase("missionSuccess"); }, 0, 0, false},
        {"texts that read", std::nullopt,
         [](json& m) {
             m["missionId"] = "2";
             m["missionSuccess"] = "false";
         },
         2, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::instance().ClearProfile();
        // Without a device mission the cleared profile stays at id 0, which is what lets the
        // server's mission be adopted whole.
        if (c.device) {
            MissionsManager::SetMissionFromDatabase(c.device->type, c.device->id, {1, 2, 3},
                                                    {5, 10, 15}, c.device->value, runningUntil,
                                                    false);
        }
        json mission = {{"missionType", 3},
                        {"missionId", 2},
                        {"missionRewardsSets", "4,5,6"},
                        {"missionTresholds", "5,10,15"},
                        {"actMissionValue", 4},
                        {"missionEndTimestamp", 1'800'000'000'000},
                        {"missionSuccess", false}};
        c.edit(mission);
        EXPECT_EQ(Merge({{"missionState", mission}}), c.changed);
        EXPECT_EQ(profile().missionId, c.expectedId);
        EXPECT_EQ(profile().actMissionValue, c.expectedValue);
    }

    // Adopted whole, its end on the device's own clock.
    ProfileManager::instance().ClearProfile();
    // The end is in milliseconds since 1970 and falls on noon of 8 March 2024 in UTC. That is
    // before the test's clock, so a mission is adopted even when its end has passed.
    Merge({{"missionState",
            {{"missionType", 3},
             {"missionId", 2},
             {"missionRewardsSets", "4,5,6"},
             {"missionTresholds", "5,10,15"},
             {"actMissionValue", 4},
             {"missionEndTimestamp", 1'709'899'200'000},
             {"missionSuccess", true}}}});
    EXPECT_EQ(profile().missionType, 3);
    EXPECT_EQ(profile().missionRewardsSets, (std::array<int32_t, 3>{4, 5, 6}));
    EXPECT_EQ(profile().missionTresholds, (std::array<int32_t, 3>{5, 10, 15}));
    EXPECT_EQ(profile().missionEndTimestamp, DateTime(2024, 3, 8, 12, 0, 0, DateTimeKind::Local));
    EXPECT_TRUE(profile().missionSuccess);
}

TEST_F(ProfileMergeTest, AMissionEndingAfterTheLastDateIsRefusedAndLogged) {
    // Created before the merge, so that it is there to collect the error the merge logs.
    testing_support::LoggedLines lines;
    // 300'000'000'000'000 milliseconds is about 9,500 years after 1970, past the year 9999 where
    // DateTime ends. The number itself reads well, so the refusal has to come from the conversion
    // to a date.
    EXPECT_FALSE(Merge({{"missionState",
                         {{"missionType", 3},
                          {"missionId", 2},
                          {"missionRewardsSets", "4,5,6"},
                          {"missionTresholds", "5,10,15"},
                          {"actMissionValue", 4},
                          {"missionEndTimestamp", 300'000'000'000'000LL},
                          {"missionSuccess", false}}}}));
    EXPECT_EQ(profile().missionId, 0);
    ASSERT_EQ(lines.Errors().size(), 1u);
    EXPECT_TRUE(lines.Errors()[0].starts_with("DatabaseManager: the server's mission ends after"));
}

// Level progress only grows: a pass is never taken back, each value only rises, and stars
// from the server stop at 3.
TEST_F(ProfileMergeTest, LevelProgressOnlyGrows) {
    struct Case {
        const char* name;
        LevelStats device;
        json server;
        LevelStats expected;
    };
    // Each value is judged by itself: for a device with 2 attempts and a server with 1 attempt and
    // a pass, the result has the pass and still 2 attempts. Stars of 7 become 3 and a score of
    // 300.4 becomes 300. An unreadable value, or an entry that is no dictionary, leaves the
    // device's values as they are.
    const std::vector<Case> cases = {
        {"newly passed", Stats(false, 2, 0, 0), Level(true, 1, 500, 2), Stats(true, 2, 500, 2)},
        {"a lower result leaves the device's", Stats(true, 1, 900, 3), Level(false, 0, 100, 2),
         Stats(true, 1, 900, 3)},
        {"more attempts", Stats(false, 1, 0, 0), Level(false, 4, 0, 0), Stats(false, 4, 0, 0)},
        {"stars past 3 are 3", Stats(true, 0, 10, 1), Level(true, 0, 10, 7), Stats(true, 0, 10, 3)},
        {"negative stars change nothing", Stats(true, 0, 10, 1), Level(true, 0, 10, -4),
         Stats(true, 0, 10, 1)},
        {"texts that read", Stats(false, 0, 0, 0), Level("True", "2", 300.4, "1"),
         Stats(true, 2, 300, 1)},
        {"unreadable values", Stats(true, 1, 10, 1), Level("x", "x", "x", "x"),
         Stats(true, 1, 10, 1)},
        {"not a dictionary", Stats(false, 0, 0, 0), "L_5", Stats(false, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileManager::instance().ClearProfile();
        profile().levelStats[5] = c.device;
        // A save is expected exactly when the expected stats differ from the device's, so the
        // table needs no column for it.
        const bool changed = !(c.device == c.expected);
        EXPECT_EQ(Merge(json::object(), {{"L_5", c.server}}), changed);
        EXPECT_EQ(profile().levelStats[5], c.expected);
    }
}

// A level newly passed moves the last played level to the highest passed and tells the
// analytics of the new highest level; the powerup levels passed lock their tutorials.
TEST_F(ProfileMergeTest, ANewlyPassedLevelMovesTheHighestLevelOn) {
    profile().levelStats[8] = Stats(true, 0, 100, 1);
    profile().coins = 70;
    // Two levels are newly passed in one merge, yet the analytics get a single event, for the
    // highest.
    Merge({{"coins", 80}}, {{"L_19", Level(true, 0, 10, 1)}, {"L_20", Level(true, 0, 10, 1)}});
    EXPECT_EQ(profile().lastPlayedLevel, 20);
    // Level 8 was already passed on the device and is listed too, so the list is built from all
    // passed levels and not just from the new ones.
    EXPECT_EQ(profile().lockTutorialForLevels, (std::vector<int32_t>{8, 19}));
    const std::vector<std::string> events = fakes.analytics->Lines("eventAnalytics");
    ASSERT_EQ(events.size(), 1u);
    // 21 is the level after the highest passed, 20. The 80 is the merged coin count and not the
    // device's 70, so coins have to be merged before the levels.
    EXPECT_TRUE(events[0].find("21") != std::string::npos) << events[0];
    EXPECT_TRUE(events[0].find("80") != std::string::npos) << events[0];

    fakes.analytics->Clear();
    // Level 19 gains score and stars but was passed before, so it is progress without a new pass.
    Merge(json::object(), {{"L_19", Level(true, 0, 900, 3)}});
    EXPECT_TRUE(fakes.analytics->Lines("eventAnalytics").empty()) << "no level newly passed";
    EXPECT_EQ(profile().lockTutorialForLevels, (std::vector<int32_t>{8, 19}));
}

// Another account's progress: the levels become exactly the server's, and that counts as a
// change of the levels even when the server adds nothing.
TEST_F(ProfileMergeTest, AnAccountSwitchMakesTheLevelsExactlyTheServers) {
    for (int n = 1; n <= 10; ++n) {
        profile().levelStats[static_cast<size_t>(n)] = Stats(true, 1, 1000, 3);
    }
    // With this flag set the rule that progress only grows is off: level 3 falls from score 1000
    // and 3 stars to the server's 200 and 1, and the other nine are cleared.
    sync().switchToAnotherProfile = true;
    EXPECT_TRUE(Merge(json::object(), {{"L_3", Level(true, 0, 200, 1)}}));
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(profile().levelStats[static_cast<size_t>(n)].passed, n == 3);
    }
    EXPECT_EQ(profile().levelStats[3], Stats(true, 0, 200, 1));

    profile().levelStats[4] = Stats(true, 0, 10, 1);
    // The flag is still set, so an empty download clears level 4, which was passed just above.
    EXPECT_TRUE(Merge(json::object(), json::object())) << "progress taken away is saved too";
    EXPECT_FALSE(profile().levelStats[4].passed);
    // The flag sits in the shared sync manager, so it is put back for the merges that follow.
    sync().switchToAnotherProfile = false;
}

// Each group stands by itself: nonsense in one leaves the others merged.
TEST_F(ProfileMergeTest, EachGroupIsMergedByItself) {
    // Coins, powerup1, the calendar, the mission and the key L_x are unreadable, while mana,
    // powerup2, the monster and L_2 are valid. The bad groups keep a new player's values, such as
    // 100 coins and day 1, and the good ones still cause a save.
    EXPECT_TRUE(Merge({{"coins", "plenty"},
                       {"mana", 40},
                       {"powerup1", json::array()},
                       {"powerup2", 9},
                       {"daylyRewardState", "99|9|9|9"},
                       {"missionState", "none"},
                       {"monster", 3}},
                      {{"L_2", Level(true, 0, 10, 2)}, {"L_x", Level(true, 0, 10, 2)}}));
    EXPECT_EQ(profile().coins, 100);
    EXPECT_EQ(profile().mana, 40);
    EXPECT_EQ(profile().powerups, (std::array<int32_t, 5>{3, 9, 3, 2, 2}));
    EXPECT_EQ(profile().daylyRewardDay, 1);
    EXPECT_EQ(profile().lastDestroyedMonsterId, 3);
    EXPECT_TRUE(profile().levelStats[2].passed);
}

}  // namespace
