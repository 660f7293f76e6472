#pragma once

#include "app/Profile.h"
#include "app/ProfileListLayouts.h"

// The 42 members of the profile file in their stored order, for every binding that reads or
// writes them all, so that the order and the names live in one place. `P` is Profile or const
// Profile and `L` is ProfileListLayouts or its const; the visitor has one method per kind of
// member.
template <class Visitor, class P, class L>
void VisitProfileFields(Visitor& v, P& p, L& lists) {
    v.Int("lastStructureVersion", p.lastStructureVersion);
    v.Bool("soundEnabled", p.soundEnabled);
    v.Bool("musicEnabled", p.musicEnabled);
    v.Bool("onlineProfile", p.onlineProfile);
    v.String("onlineProfileId", p.onlineProfileId);
    v.Int("lives", p.lives);
    v.Int("coins", p.coins);
    v.Int("mana", p.mana);
    v.IntArray("powerups", p.powerups);
    v.Bool("removeAds", p.removeAds);
    v.Date("loseLiveTimestamp", p.loseLiveTimestamp);
    v.Date("lastCoinTimestamp", p.lastCoinTimestamp);
    v.Date("daylyRewardTimestamp", p.daylyRewardTimestamp);
    v.Date("callendarResetTimestamp", p.callendarResetTimestamp);
    v.Date("unlimitedLivesTimestamp", p.unlimitedLivesTimestamp);
    v.Date("firstRunEverTimestamp", p.firstRunEverTimestamp);
    v.Span("realPlayTime", p.realPlayTime);
    v.Date("specialOfferPopupTimestamp", p.specialOfferPopupTimestamp);
    v.Date("specialOfferTimestamp", p.specialOfferTimestamp);
    v.Int("specialOfferId", p.specialOfferId);
    v.Bool("specialOfferBought", p.specialOfferBought);
    v.Int("missionType", p.missionType);
    v.Int("missionId", p.missionId);
    v.IntArray("missionRewardsSets", p.missionRewardsSets);
    v.IntArray("missionTresholds", p.missionTresholds);
    v.Int("actMissionValue", p.actMissionValue);
    v.Date("missionEndTimestamp", p.missionEndTimestamp);
    v.Bool("missionSuccess", p.missionSuccess);
    v.Bool("loseLiveAtStart", p.loseLiveAtStart);
    v.Int("lastPlayedLevel", p.lastPlayedLevel);
    v.Int("lastDestroyedMonsterId", p.lastDestroyedMonsterId);
    v.Int("daylyRewardDay", p.daylyRewardDay);
    v.Bool("daylyRewardAvailable", p.daylyRewardAvailable);
    v.Int("daylyRewardSet", p.daylyRewardSet);
    v.LevelStatsArray("levelStats", p.levelStats);
    v.IntList("lockTutorialForLevels", p.lockTutorialForLevels, lists.lockTutorialForLevels);
    v.IntList("lockTutorialForMap", p.lockTutorialForMap, lists.lockTutorialForMap);
    v.IntList("addBoostersOnNextLevel", p.addBoostersOnNextLevel, lists.addBoostersOnNextLevel);
    v.IntList("addMovesOnNextLevel", p.addMovesOnNextLevel, lists.addMovesOnNextLevel);
    v.IntList("rateLevels", p.rateLevels, lists.rateLevels);
    v.IntList("mapChests", p.mapChests, lists.mapChests);
    v.RewardSetList("pendingWebhookRewards", p.pendingWebhookRewards, lists.pendingWebhookRewards,
                    lists.pendingRewards);
}
