#pragma once

#include <string_view>

#include "app/sync/DaylyRewardState.h"
#include "app/sync/MissionState.h"
#include "app/sync/TransactionsQueue.h"
#include "app/sync/TransactionsQueueFile.h"

// The records of the queue file with their members in their stored order, for both bindings,
// so that the class names, the member names and their order live in one place. The visitor
// has one method per kind of member; `Q` is TransactionsQueue or its const, `L`
// TransactionsQueueFile::Lists or its const, `S` a snapshot or its const.
inline constexpr std::string_view kTransactionsQueueClass = "TransactionsQueue";
inline constexpr std::string_view kDaylyRewardStateClass = "DaylyRewardState";
inline constexpr std::string_view kMissionStateClass = "MissionState";

template <class Visitor, class S>
void VisitDaylyRewardStateFields(Visitor& v, S& s) {
    v.Int("day", s.day);
    v.Int("set", s.set);
    v.Long("timestamp", s.timestamp);
    v.Long("resetTimestamp", s.resetTimestamp);
}

template <class Visitor, class S>
void VisitMissionStateFields(Visitor& v, S& s) {
    v.Int("missionType", s.missionType);
    v.Int("missionId", s.missionId);
    v.IntArray("missionRewardsSets", s.missionRewardsSets);
    v.IntArray("missionTresholds", s.missionTresholds);
    v.Int("actMissionValue", s.actMissionValue);
    v.Long("missionEndTimestamp", s.missionEndTimestamp);
    v.Bool("missionSuccess", s.missionSuccess);
}

template <class Visitor, class Q, class L>
void VisitTransactionsQueueFields(Visitor& v, Q& q, L& lists) {
    v.Long("timestamp", q.timestamp);
    v.Int("coins", q.coins);
    v.Int("mana", q.mana);
    v.Int("powerup1", q.powerup1);
    v.Int("powerup2", q.powerup2);
    v.Int("powerup3", q.powerup3);
    v.Int("powerup4", q.powerup4);
    v.Int("powerup5", q.powerup5);
    v.Int("removeAds", q.removeAds);
    v.Int("coinsInRequest", q.coinsInRequest);
    v.Int("manaInRequest", q.manaInRequest);
    v.Int("powerup1InRequest", q.powerup1InRequest);
    v.Int("powerup2InRequest", q.powerup2InRequest);
    v.Int("powerup3InRequest", q.powerup3InRequest);
    v.Int("powerup4InRequest", q.powerup4InRequest);
    v.Int("powerup5InRequest", q.powerup5InRequest);
    v.Int("removeAdsInRequest", q.removeAdsInRequest);
    v.IntList("levels", q.levels, lists.levels);
    v.IntList("levelsInRequest", q.levelsInRequest, lists.levelsInRequest);
    v.Int("monster", q.monster);
    v.Int("monsterInRequest", q.monsterInRequest);
    v.DaylyReward("daylyRewardState", q.daylyRewardState);
    v.DaylyReward("daylyRewardStateInRequest", q.daylyRewardStateInRequest);
    v.Mission("missionState", q.missionState);
    v.Mission("missionStateInRequest", q.missionStateInRequest);
}
