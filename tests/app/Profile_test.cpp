/*
 * Checks what a default-constructed Profile holds and how GetMaxLevel reads its level table. The
 * first test pins the engine's wall clock, builds one profile and compares its fields with the
 * starting values. The second builds a profile per case, marks some levels as passed and asks for
 * the highest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Profile.h"
#include "engine/core/Engine.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

TEST(Profile, ANewPlayerStartsWithTheStartingValues) {
    engine::Engine engine;
    const DateTime now(2024, 3, 5, 14, 30, 0);
    // The clock has to be set before the profile is built, because construction stamps
    // loseLiveTimestamp with the current local time and the test compares exact ticks.
    engine.wallClock().SetNow(now);
    const Profile p;

    EXPECT_EQ(p.lastStructureVersion, 1);
    EXPECT_TRUE(p.soundEnabled);
    EXPECT_TRUE(p.musicEnabled);
    EXPECT_FALSE(p.onlineProfile);
    EXPECT_EQ(p.onlineProfileId, "");
    EXPECT_EQ(p.lives, 5);
    EXPECT_EQ(p.coins, 100);
    EXPECT_EQ(p.mana, 200);
    EXPECT_EQ(p.powerups, (std::array<int32_t, 5>{3, 3, 3, 2, 2}));
    EXPECT_FALSE(p.removeAds);
    EXPECT_EQ(p.daylyRewardDay, 1);
    EXPECT_FALSE(p.daylyRewardAvailable);
    EXPECT_EQ(p.missionRewardsSets, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(p.missionTresholds, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(p.realPlayTime.Ticks(), 0);

    // The life-refill period starts now on the local clock; every other date is "never".
    EXPECT_EQ(p.loseLiveTimestamp.Ticks(), now.Ticks());
    EXPECT_EQ(p.loseLiveTimestamp.Kind(), DateTimeKind::Local);
    for (const DateTime& never :
         {p.lastCoinTimestamp, p.daylyRewardTimestamp, p.callendarResetTimestamp,
          p.unlimitedLivesTimestamp, p.firstRunEverTimestamp, p.specialOfferPopupTimestamp,
          p.specialOfferTimestamp, p.missionEndTimestamp}) {
        EXPECT_EQ(never.ToBinaryRaw(), 0) << never.ToString();
    }

    ASSERT_EQ(p.levelStats.size(), 1000u);
    for (const LevelStats& stats : p.levelStats) {
        // ASSERT rather than EXPECT, so a wrong default stops at the first entry instead of
        // reporting up to 1000 failures.
        ASSERT_EQ(stats, LevelStats{});
    }
    EXPECT_TRUE(p.lockTutorialForLevels.empty() && p.lockTutorialForMap.empty() &&
                p.addBoostersOnNextLevel.empty() && p.addMovesOnNextLevel.empty() &&
                p.rateLevels.empty() && p.mapChests.empty() && p.pendingWebhookRewards.empty());
}

TEST(Profile, MaxLevelIsTheHighestPassedOneWhateverTheGaps) {
    struct Case {
        const char* name;
        std::vector<size_t> passed;
        int32_t maxLevel;
    };
    // A gap does not stop the search: with 6 to 8 not passed, 9 still wins. Index 0 gives the same
    // answer as no passed level, and 999 is the last entry of the 1000.
    const std::vector<Case> cases = {
        {"none", {}, 0},
        {"1 to 5 and 9", {1, 2, 3, 4, 5, 9}, 9},
        {"only the unused index 0", {0}, 0},
        {"the last index", {3, 999}, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile p;
        for (const size_t level : c.passed) {
            p.levelStats[level].passed = true;
        }
        EXPECT_EQ(p.GetMaxLevel(), c.maxLevel);
    }
}

}  // namespace
