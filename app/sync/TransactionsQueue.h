#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/sync/DaylyRewardState.h"
#include "app/sync/MissionState.h"
#include "app/sync/TQD.h"
#include "app/sync/TQP.h"
#include "engine/time/DateTime.h"

// What the server has not heard of yet: sums of the changes to coins, mana, powerups and ad
// removal, the levels whose results changed, the highest defeated map monster and the latest
// daily-reward and mission snapshots. Beside the pending values sits a second set, the request
// copy, holding what the request in flight carries: it is cleared when the server took it and
// put back among the pending values when the request failed, so nothing is lost or sent twice
// by a failure on our side. Saved whole to "/transactions1.dat" by DatabaseManager; the members
// are in the file's order and carry its member names.
//
// A new queue has every number 0, both lists empty and no snapshots.
struct TransactionsQueue {
    // At most this many levels travel in one request; the rest wait for the next.
    static constexpr size_t kMaxLevelsPerRequest = 100;

    // The server's "saveTimestamp" of the last exchange it accepted or that was merged; 0 = none.
    int64_t timestamp = 0;
    int32_t coins = 0;
    int32_t mana = 0;
    int32_t powerup1 = 0;
    int32_t powerup2 = 0;
    int32_t powerup3 = 0;
    int32_t powerup4 = 0;
    int32_t powerup5 = 0;
    int32_t removeAds = 0;
    int32_t coinsInRequest = 0;
    int32_t manaInRequest = 0;
    int32_t powerup1InRequest = 0;
    int32_t powerup2InRequest = 0;
    int32_t powerup3InRequest = 0;
    int32_t powerup4InRequest = 0;
    int32_t powerup5InRequest = 0;
    int32_t removeAdsInRequest = 0;
    // Each level at most once, in the order first reported.
    std::vector<int32_t> levels;
    std::vector<int32_t> levelsInRequest;
    // 0 = none.
    int32_t monster = 0;
    int32_t monsterInRequest = 0;
    // Null when none was reported. Snapshots are shared, never changed.
    std::shared_ptr<const DaylyRewardState> daylyRewardState;
    std::shared_ptr<const DaylyRewardState> daylyRewardStateInRequest;
    std::shared_ptr<const MissionState> missionState;
    std::shared_ptr<const MissionState> missionStateInRequest;

    // Adds `delta` to the pending counter of `type`. A sum beyond the int32 range stops at its
    // end: a counter that wrapped round would tell the server the opposite of what happened.
    // Values outside TQD are ignored.
    void DeltaEvent(TQD type, int32_t delta);
    // LEVEL queues the level number unless it is pending already; MONSTER keeps the higher of
    // the pending monster and `value`. Values outside TQP are ignored.
    void ProgressionEvent(TQP type, int32_t value);
    // A new pending daily-reward snapshot; the timestamps are date-time ticks.
    void DaylyRewardStateEvent(int32_t day, int32_t set, int64_t rewardTimestamp,
                               int64_t resetTimestamp);
    // A new pending mission snapshot, with copies of the arrays and the end time as
    // milliseconds from 1970-01-01 00:00:00 of the same clock (no zone conversion), truncated;
    // an end before 1970 (a profile that never had a mission holds the minimum date) is 0.
    void MissionStateEvent(int32_t missionType, int32_t missionId,
                           std::span<const int32_t> missionRewardsSets,
                           std::span<const int32_t> missionTresholds, int32_t actMissionValue,
                           engine::DateTime missionEndTimestamp, bool missionSuccess);

    bool IsAnyFieldsToSend() const;
    bool AnyTransactionsInRequest() const;

    // Right before a request is built: the pending values become the request copy (counters,
    // monster and snapshots copied, the oldest kMaxLevelsPerRequest levels moved) and the
    // pending ones start again from nothing. Only called while the request copy is empty.
    void MoveToRequest();
    // After a failed request: the request copy goes back among the pending values. Counters
    // add up, levels not pending again are appended, the higher monster stays, and a pending
    // snapshot reported meanwhile is newer than the request's and stays.
    void RestoreFromRequest();
    // After the server took the request.
    void ClearRequest();
    // Everything but `timestamp`.
    void ClearAll();

    // Same values; whether snapshots are shared is not compared.
    bool operator==(const TransactionsQueue& other) const;
};
