#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/LevelStats.h"
#include "app/WebhookRewardsSet.h"
#include "common/Constans.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

// Everything the game remembers about the player, saved whole to "/profile1.dat" by
// ProfileManager. The members are in the order the file stores them, and their names are the
// file's member names, so neither may change without changing the file.
//
// Date-times are local wall-clock times. Those that default to "never" hold the minimum date
// with no clock (0 ticks, kind Unspecified), so that any time now is past them.
struct Profile {
    // Level numbers index `levelStats` directly; index 0 is never used.
    static constexpr size_t kLevelStatsCount = 1000;
    static constexpr std::array<int32_t, 3> kMissionStagesOnStart{1, 2, 3};

    // A new player's profile; the life-refill period starts now.
    Profile();

    int32_t lastStructureVersion = Constans::profileStructureVersion;
    bool soundEnabled = true;
    bool musicEnabled = true;
    bool onlineProfile = false;
    std::string onlineProfileId;
    int32_t lives = 5;
    int32_t coins = Constans::coinsOnStart;
    int32_t mana = Constans::manaOnStart;
    // Hammer, shuffler, infuse, clonner, rainbow.
    std::array<int32_t, 5> powerups = Constans::powerupStartCount;
    bool removeAds = false;
    engine::DateTime loseLiveTimestamp;
    engine::DateTime lastCoinTimestamp;
    engine::DateTime daylyRewardTimestamp;
    engine::DateTime callendarResetTimestamp;
    engine::DateTime unlimitedLivesTimestamp;
    engine::DateTime firstRunEverTimestamp;
    // Summed over the foreground periods that have ended.
    engine::TimeSpan realPlayTime;
    engine::DateTime specialOfferPopupTimestamp;
    engine::DateTime specialOfferTimestamp;
    int32_t specialOfferId = 0;
    bool specialOfferBought = false;
    int32_t missionType = 0;
    int32_t missionId = 0;
    std::array<int32_t, 3> missionRewardsSets = kMissionStagesOnStart;
    std::array<int32_t, 3> missionTresholds = kMissionStagesOnStart;
    int32_t actMissionValue = 0;
    engine::DateTime missionEndTimestamp;
    bool missionSuccess = false;
    // A level was left in an out-of-moves or game-over window; the next start takes the life.
    bool loseLiveAtStart = false;
    int32_t lastPlayedLevel = 0;
    int32_t lastDestroyedMonsterId = 0;
    int32_t daylyRewardDay = 1;
    bool daylyRewardAvailable = false;
    int32_t daylyRewardSet = 0;
    std::array<LevelStats, kLevelStatsCount> levelStats{};
    std::vector<int32_t> lockTutorialForLevels;
    std::vector<int32_t> lockTutorialForMap;
    std::vector<int32_t> addBoostersOnNextLevel;
    std::vector<int32_t> addMovesOnNextLevel;
    std::vector<int32_t> rateLevels;
    std::vector<int32_t> mapChests;
    // Oldest first.
    std::vector<WebhookRewardsSet> pendingWebhookRewards;

    // The highest passed level in 1..999, gaps below it or not; 0 when none is passed.
    int32_t GetMaxLevel() const;
    // Where a later layout would fill the members it adds. This one adds none, so
    // `lastStructureVersion` stays as it is.
    void CheckNewFields() {}

    bool operator==(const Profile&) const = default;
};
