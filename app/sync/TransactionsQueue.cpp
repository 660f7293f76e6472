/*
 * Keeps unsent changes in two sets of fields, pending and in request, and moves them between the
 * two. Events write to the pending set, MoveToRequest empties it into the request set, and then
 * ClearRequest drops that set or RestoreFromRequest folds it back. Events may arrive in between,
 * which is why restoring merges instead of overwriting. The counters are reached through one table
 * of member pointers, while the lists, monster and snapshots are handled by name.
 */
#include "app/sync/TransactionsQueue.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace {

using Counter = int32_t TransactionsQueue::*;

// The pending counters in TQD order, each beside its request copy.
struct CounterPair {
    Counter pending;
    Counter inRequest;
};
// DeltaEvent uses the TQD value as an index here, so POWERUP1 = 2 must find powerup1 in the third
// place. A counter left out of the table would also be skipped when moving, restoring, clearing
// and comparing.
constexpr std::array<CounterPair, 8> kCounters{{
    {&TransactionsQueue::coins, &TransactionsQueue::coinsInRequest},
    {&TransactionsQueue::mana, &TransactionsQueue::manaInRequest},
    {&TransactionsQueue::powerup1, &TransactionsQueue::powerup1InRequest},
    {&TransactionsQueue::powerup2, &TransactionsQueue::powerup2InRequest},
    {&TransactionsQueue::powerup3, &TransactionsQueue::powerup3InRequest},
    {&TransactionsQueue::powerup4, &TransactionsQueue::powerup4InRequest},
    {&TransactionsQueue::powerup5, &TransactionsQueue::powerup5InRequest},
    {&TransactionsQueue::removeAds, &TransactionsQueue::removeAdsInRequest},
}};

// The 64-bit sum of two int32 values is exact, so the clamp sees the true result: 2147483647 + 1
// stays at 2147483647.
int32_t SaturatingSum(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

bool Holds(const std::vector<int32_t>& levels, int32_t level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

template <class T>
bool SameSnapshot(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) {
    // The pointer test covers two nulls and a shared snapshot; a null beside a snapshot counts as
    // different.
    return a == b || (a && b && *a == *b);
}

}  // namespace

void TransactionsQueue::DeltaEvent(TQD type, int32_t delta) {
    // A negative value becomes a huge size_t, so the single upper bound below refuses it too.
    const auto index = static_cast<size_t>(type);
    if (index >= kCounters.size()) {
        return;
    }
    int32_t& counter = this->*kCounters[index].pending;
    counter = SaturatingSum(counter, delta);
}

void TransactionsQueue::ProgressionEvent(TQP type, int32_t value) {
    switch (type) {
        case TQP::LEVEL:
            if (!Holds(levels, value)) {
                levels.push_back(value);
            }
            break;
        case TQP::MONSTER:
            monster = std::max(monster, value);
            break;
    }
}

void TransactionsQueue::DaylyRewardStateEvent(int32_t day, int32_t set, int64_t rewardTimestamp,
                                              int64_t resetTimestamp) {
    // A fresh object replaces the pointer, so an earlier snapshot held by the request copy isn't
    // touched.
    daylyRewardState = std::make_shared<const DaylyRewardState>(
        DaylyRewardState{day, set, rewardTimestamp, resetTimestamp});
}

void TransactionsQueue::MissionStateEvent(int32_t missionType, int32_t missionId,
                                          std::span<const int32_t> missionRewardsSets,
                                          std::span<const int32_t> missionTresholds,
                                          int32_t actMissionValue,
                                          engine::DateTime missionEndTimestamp,
                                          bool missionSuccess) {
    const int64_t sinceEpoch = missionEndTimestamp.Ticks() - engine::DateTime::kUnixEpochTicks;
    // Integer division truncates toward zero, and whatever is left below 0 counts as no end.
    const int64_t endMilliseconds =
        std::max<int64_t>(0, sinceEpoch / engine::TimeSpan::kTicksPerMillisecond);
    // Filled by position, so the order must follow MissionState's members; swapping two int32_t
    // values would still compile.
    missionState = std::make_shared<const MissionState>(MissionState{
        missionType,
        missionId,
        {missionRewardsSets.begin(), missionRewardsSets.end()},
        {missionTresholds.begin(), missionTresholds.end()},
        actMissionValue,
        endMilliseconds,
        missionSuccess,
    });
}

bool TransactionsQueue::IsAnyFieldsToSend() const {
    // Tested against 0 and not for being positive, because spending leaves a negative counter. A
    // gain of 5 and a loss of 5 cancel out and leave nothing to send.
    const bool anyCounter =
        std::any_of(kCounters.begin(), kCounters.end(),
                    [this](const CounterPair& c) { return this->*c.pending != 0; });
    return anyCounter || !levels.empty() || monster > 0 || daylyRewardState || missionState;
}

bool TransactionsQueue::AnyTransactionsInRequest() const {
    const bool anyCounter =
        std::any_of(kCounters.begin(), kCounters.end(),
                    [this](const CounterPair& c) { return this->*c.inRequest != 0; });
    return anyCounter || daylyRewardStateInRequest || missionStateInRequest ||
           !levelsInRequest.empty() || monsterInRequest != 0;
}

void TransactionsQueue::MoveToRequest() {
    levelsInRequest.clear();
    for (const CounterPair& c : kCounters) {
        // Assigned, not added: 10 coins still waiting in the request copy would be lost here.
        this->*c.inRequest = this->*c.pending;
        this->*c.pending = 0;
    }
    daylyRewardStateInRequest = std::exchange(daylyRewardState, nullptr);
    missionStateInRequest = std::exchange(missionState, nullptr);
    monsterInRequest = std::exchange(monster, 0);

    // Taken from the front, so 250 pending levels go out as 100, 100 and 50, and those left behind
    // keep IsAnyFieldsToSend true.
    const size_t moved = std::min(levels.size(), kMaxLevelsPerRequest);
    const auto end = levels.begin() + static_cast<std::ptrdiff_t>(moved);
    // The copy has to come before the erase, which removes these elements and invalidates `end`.
    levelsInRequest.assign(levels.begin(), end);
    levels.erase(levels.begin(), end);
}

void TransactionsQueue::RestoreFromRequest() {
    for (const CounterPair& c : kCounters) {
        // Changes made during the request are kept: 30 in the request and -10 pending give 20.
        this->*c.pending = SaturatingSum(this->*c.pending, this->*c.inRequest);
    }
    for (const int32_t level : levelsInRequest) {
        // A level reported again during the request keeps its pending place; the others go behind
        // those still waiting.
        if (!Holds(levels, level)) {
            levels.push_back(level);
        }
    }
    monster = std::max(monster, monsterInRequest);
    if (!daylyRewardState) {
        daylyRewardState = daylyRewardStateInRequest;
    }
    if (!missionState) {
        missionState = missionStateInRequest;
    }
    // Has to come last, as it wipes the values just read. A restored snapshot survives because the
    // pending pointer now shares it.
    ClearRequest();
}

// The pending values are left alone, so whatever was reported while the request was in flight
// waits for the next one.
void TransactionsQueue::ClearRequest() {
    levelsInRequest.clear();
    for (const CounterPair& c : kCounters) {
        this->*c.inRequest = 0;
    }
    monsterInRequest = 0;
    daylyRewardStateInRequest = nullptr;
    missionStateInRequest = nullptr;
}

void TransactionsQueue::ClearAll() {
    ClearRequest();
    levels.clear();
    for (const CounterPair& c : kCounters) {
        this->*c.pending = 0;
    }
    monster = 0;
    daylyRewardState = nullptr;
    missionState = nullptr;
}

bool TransactionsQueue::operator==(const TransactionsQueue& other) const {
    const bool sameCounters =
        std::all_of(kCounters.begin(), kCounters.end(), [&](const CounterPair& c) {
            return this->*c.pending == other.*c.pending && this->*c.inRequest == other.*c.inRequest;
        });
    // The timestamp counts here although ClearAll keeps it, so a cleared queue equals a new one
    // only if its timestamp is 0. The lists compare in order: {1, 2} and {2, 1} differ.
    return sameCounters && timestamp == other.timestamp && levels == other.levels &&
           levelsInRequest == other.levelsInRequest && monster == other.monster &&
           monsterInRequest == other.monsterInRequest &&
           SameSnapshot(daylyRewardState, other.daylyRewardState) &&
           SameSnapshot(daylyRewardStateInRequest, other.daylyRewardStateInRequest) &&
           SameSnapshot(missionState, other.missionState) &&
           SameSnapshot(missionStateInRequest, other.missionStateInRequest);
}
