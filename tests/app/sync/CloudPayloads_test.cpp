/*
 * Checks the exact JSON that DatabaseManager builds for the backend: the whole profile of a new
 * player, a filled profile with its levels, and an update made from the request half of a
 * TransactionsQueue. Each payload is compared key by key with a literal, so an extra or missing
 * key fails the test. The new profile and the update are then handed to FakeProfileServer, which
 * must accept them too. The whole-profile payloads carry absolute values, while the update carries
 * changes and looks up its level results in the profile.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Profile.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/TransactionsQueue.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/time/DateTime.h"
#include "services/backend/FakeProfileServer.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using nlohmann::json;

// The expected JSON of one level. Its arguments come in the same order as those of Stats, so an
// input and its expected output can be read side by side.
json Level(bool passed, int attempts, int best, int stars) {
    return {{"PS", passed}, {"AT", attempts}, {"BS", best}, {"ST", stars}};
}

LevelStats Stats(bool passed, int32_t attempts, int32_t best, int32_t stars) {
    LevelStats stats;
    stats.passed = passed;
    stats.attempts = attempts;
    stats.bestScore = best;
    stats.stars = stars;
    return stats;
}

// A new player's whole profile, as it goes up when the server holds none: every key, no
// levels, and "no mission" as the end time 0.
TEST(CloudPayloadsTest, ANewPlayersWholeProfile) {
    engine::HeadlessRunner runner;
    // The language in the payload is the system's, not a profile field, so it is set on the
    // running engine before the payload is built.
    runner.engine().application().SetSystemLanguage(engine::SystemLanguage::German);
    const Profile profile;
    const json argument = DatabaseManager::BuildNewProfileStruct(profile);
    // The profile part is compared with the server's own idea of a new profile, so the two cannot
    // drift apart unnoticed. With no level passed, maxLevel is 0.
    EXPECT_EQ(argument,
              (json{{"userData", {{"language", "German"}, {"maxLevel", 0}}},
                    {"profileData", services::backend::FakeProfileServer::NewProfileData()},
                    {"levelsData", json::object()}}));
    services::backend::FakeProfileServer server;
    const auto stored = server.Handle("AddNewProfile", argument, "uid");
    EXPECT_TRUE(stored.ok) << stored.error;
}

TEST(CloudPayloadsTest, TheWholeProfileCarriesEveryValueAndTheLevelsPassedOrTried) {
    Profile p;
    p.coins = 1234;
    p.mana = 56;
    p.powerups = {1, 2, 3, 4, 5};
    p.removeAds = true;
    p.lastDestroyedMonsterId = 4;
    p.daylyRewardDay = 3;
    p.daylyRewardSet = 1;
    // The two daily reward stamps go up as raw tick counts, so these numbers reappear unchanged in
    // the expected daylyRewardState text.
    p.daylyRewardTimestamp = DateTime(638'400'000'000'000'000, DateTimeKind::Local);
    p.callendarResetTimestamp = DateTime(638'500'000'000'000'000, DateTimeKind::Local);
    p.missionType = 3;
    p.missionId = 7;
    p.missionRewardsSets = {4, 5, 6};
    p.missionTresholds = {10, 20, 30};
    p.actMissionValue = 12;
    // Goes up as milliseconds since 1970, unlike the tick stamps above. The expected
    // 1'709'899'200'000 is noon of that day in UTC, so the local time of the test run has no
    // offset.
    p.missionEndTimestamp = DateTime(2024, 3, 8, 12, 0, 0, DateTimeKind::Local);
    // Passed with zero attempts still counts as passed, so this level goes up; level 5 goes up for
    // its two attempts alone.
    p.levelStats[1] = Stats(true, 0, 900, 3);
    p.levelStats[2] = Stats(false, 0, 0, 2);  // neither passed nor tried: absent
    p.levelStats[5] = Stats(false, 2, 100, 0);
    p.levelStats[999] = Stats(true, 1, 10, 1);

    // The daily reward state is packed into one text as day, set, reward stamp and calendar stamp,
    // joined by bars. The mission lists become comma-separated texts, and missionSuccess is false
    // because nothing in the profile set it.
    EXPECT_EQ(DatabaseManager::BuildProfileStruct(p),
              (json{{"coins", 1234},
                    {"mana", 56},
                    {"powerup1", 1},
                    {"powerup2", 2},
                    {"powerup3", 3},
                    {"powerup4", 4},
                    {"powerup5", 5},
                    {"removeAds", true},
                    {"monster", 4},
                    {"daylyRewardState", "3|1|638400000000000000|638500000000000000"},
                    {"missionState",
                     {{"missionType", 3},
                      {"missionId", 7},
                      {"missionRewardsSets", "4,5,6"},
                      {"missionTresholds", "10,20,30"},
                      {"actMissionValue", 12},
                      {"missionEndTimestamp", 1'709'899'200'000},
                      {"missionSuccess", false}}}}));
    // In a whole profile the level keys carry the prefix L_; the update uses the bare number
    // instead.
    EXPECT_EQ(DatabaseManager::BuildLevelsStruct(p), (json{{"L_1", Level(true, 0, 900, 3)},
                                                           {"L_5", Level(false, 2, 100, 0)},
                                                           {"L_999", Level(true, 1, 10, 1)}}));
    EXPECT_EQ(DatabaseManager::BuildNewProfileStruct(p).at("userData").at("maxLevel"), 999);
}

// The update carries the request copy as deltas: a key only for what is there, the levels by
// their bare number from the profile as it stands, and always the highest level passed.
TEST(CloudPayloadsTest, TheUpdateCarriesTheRequestCopyAsDeltas) {
    Profile p;
    p.levelStats[3] = Stats(true, 1, 700, 2);
    p.levelStats[12] = Stats(false, 2, 50, 0);

    TransactionsQueue onlyALevel;
    // The queue holds only the level's number. Its results are read from the profile when the
    // payload is built, so they are the latest ones.
    onlyALevel.levelsInRequest = {12};
    onlyALevel.coins = 99;  // pending: not in this request
    // With no change to send, profileData is still there as an empty object. maxLevel is 3 and not
    // 12, since level 12 was tried but not passed.
    EXPECT_EQ(DatabaseManager::BuildUpdateStruct(onlyALevel, p),
              (json{{"profileData", json::object()},
                    {"levelsData", {{"12", Level(false, 2, 50, 0)}}},
                    {"maxLevel", 3}}));

    // Only the InRequest fields are filled, as they would be once a send has begun. Powerups left
    // at zero give no key in the expected update.
    TransactionsQueue q;
    q.coinsInRequest = -90;
    q.powerup2InRequest = 1;
    // Here the ad removal is a count that goes up as the number 1, whereas the whole profile sends
    // true.
    q.removeAdsInRequest = 1;
    q.monsterInRequest = 5;
    q.daylyRewardStateInRequest =
        std::make_shared<const DaylyRewardState>(DaylyRewardState{2, 1, 10, 20});
    // The end time is already in milliseconds in the queued state, so it passes through without
    // the conversion the profile's DateTime needs.
    q.missionStateInRequest = std::make_shared<const MissionState>(
        MissionState{1, 3, {4, 5, 6}, {1, 2, 3}, 2, 1'700'000'000'000, true});
    // A number no level has is left out rather than refused with the whole update.
    q.levelsInRequest = {3, 0, 1000};
    const json update = DatabaseManager::BuildUpdateStruct(q, p);
    EXPECT_EQ(update.at("profileData"), (json{{"coins", -90},
                                              {"powerup2", 1},
                                              {"removeAds", 1},
                                              {"monster", 5},
                                              {"daylyRewardState", "2|1|10|20"},
                                              {"missionState",
                                               {{"missionType", 1},
                                                {"missionId", 3},
                                                {"missionRewardsSets", "4,5,6"},
                                                {"missionTresholds", "1,2,3"},
                                                {"actMissionValue", 2},
                                                {"missionEndTimestamp", 1'700'000'000'000},
                                                {"missionSuccess", true}}}}));
    // Of 3, 0 and 1000 only level 3 is left; the whole-profile test above shows that 999 is still
    // a valid number.
    EXPECT_EQ(update.at("levelsData"), (json{{"3", Level(true, 1, 700, 2)}}));

    services::backend::FakeProfileServer server;
    // The profile is stored first, so the deltas that follow have values on the server to apply
    // to.
    ASSERT_TRUE(server.PutProfile("uid", DatabaseManager::BuildProfileStruct(p), {}).ok);
    const auto stored = server.Handle("UpdateProfile", update, "uid");
    EXPECT_TRUE(stored.ok) << stored.error;
}

}  // namespace
