/*
 * Follows a TransactionsQueue through its life in memory: events gather in pending members,
 * MoveToRequest shifts them into the request members, and then ClearRequest drops them or
 * RestoreFromRequest merges them back with what was reported meanwhile. Counters add up within the
 * int32 range, levels form a list without repeats, the monster is a maximum, and the daily reward
 * and mission are immutable shared snapshots of which the latest counts. Many checks compare whole
 * queues, so a change to a member that should stay untouched fails too.
 */
#include "app/sync/TransactionsQueue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

using Counter = int32_t TransactionsQueue::*;

// Ties a kind of delta to its two members, the pending one and the one in the request, through
// member pointers, so that one loop can put every listed counter through the same checks.
struct CounterOf {
    TQD type;
    Counter pending;
    Counter inRequest;
};
// The loops below cover just the kinds listed here; a new counter is not checked until it has a
// row.
const std::vector<CounterOf> kCounters = {
    {TQD::COINS, &TransactionsQueue::coins, &TransactionsQueue::coinsInRequest},
    {TQD::MANA, &TransactionsQueue::mana, &TransactionsQueue::manaInRequest},
    {TQD::POWERUP1, &TransactionsQueue::powerup1, &TransactionsQueue::powerup1InRequest},
    {TQD::POWERUP2, &TransactionsQueue::powerup2, &TransactionsQueue::powerup2InRequest},
    {TQD::POWERUP3, &TransactionsQueue::powerup3, &TransactionsQueue::powerup3InRequest},
    {TQD::POWERUP4, &TransactionsQueue::powerup4, &TransactionsQueue::powerup4InRequest},
    {TQD::POWERUP5, &TransactionsQueue::powerup5, &TransactionsQueue::powerup5InRequest},
    {TQD::REMOVEADS, &TransactionsQueue::removeAds, &TransactionsQueue::removeAdsInRequest},
};

// Gives count consecutive values beginning at from: Range(101, 50) is 101 to 150, and a count of 0
// gives an empty list.
std::vector<int32_t> Range(int32_t from, int32_t count) {
    std::vector<int32_t> values(static_cast<size_t>(count));
    std::iota(values.begin(), values.end(), from);
    return values;
}

// Goes through ProgressionEvent rather than filling the list directly, so repeats are dropped just
// as they are for real reports.
void ReportLevels(TransactionsQueue& q, const std::vector<int32_t>& levels) {
    for (const int32_t level : levels) {
        q.ProgressionEvent(TQP::LEVEL, level);
    }
}

TEST(TransactionsQueue, EachDeltaAddsToItsOwnCounterOnlyAndSumsStopAtTheInt32Range) {
    for (const CounterOf& c : kCounters) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TransactionsQueue q;
        q.DeltaEvent(c.type, 30);
        q.DeltaEvent(c.type, -45);
        TransactionsQueue expected;
        // 30 - 45 leaves -15: a pending counter may go below zero. The rest of the expected queue
        // is new, so a delta that reached a second counter would show.
        expected.*c.pending = -15;
        EXPECT_EQ(q, expected);
    }

    struct Case {
        std::vector<int32_t> deltas;
        int32_t sum;
    };
    // The sum is limited after each delta, not once at the end: kMax, kMax, -1 stays at kMax after
    // the second step and ends at kMax - 1, while limiting only the total would give kMax. The
    // last case needs no limit, as kMax + kMin is -1.
    const std::vector<Case> cases = {
        {{kMax - 1, 5}, kMax},       {{kMax, kMax, -1}, kMax - 1}, {{kMin + 1, -5}, kMin},
        {{kMin, kMin, 1}, kMin + 1}, {{kMax, kMin}, -1},
    };
    for (const Case& c : cases) {
        TransactionsQueue q;
        for (const int32_t delta : c.deltas) {
            q.DeltaEvent(TQD::MANA, delta);
        }
        EXPECT_EQ(q.mana, c.sum) << c.deltas.size() << " deltas from " << c.deltas.front();
    }

    TransactionsQueue q;
    for (const int32_t unknown : {-1, 8, 1000}) {
        q.DeltaEvent(static_cast<TQD>(unknown), 7);
    }
    EXPECT_EQ(q, TransactionsQueue()) << "kinds outside TQD are ignored";
}

TEST(TransactionsQueue, LevelsAreQueuedOnceInReportOrderAndOnlyTheHighestMonsterIsKept) {
    TransactionsQueue q;
    // The first report of a level fixes its place; the second 12 and the second 3 neither add an
    // entry nor move one.
    ReportLevels(q, {12, 3, 12, 7, 3});
    EXPECT_EQ(q.levels, (std::vector<int32_t>{12, 3, 7}));

    q.ProgressionEvent(TQP::MONSTER, 5);
    q.ProgressionEvent(TQP::MONSTER, 3);
    EXPECT_EQ(q.monster, 5);
    q.ProgressionEvent(TQP::MONSTER, 9);
    EXPECT_EQ(q.monster, 9);

    const TransactionsQueue before = q;
    // 40 and 41 are new as levels and higher than the monster 9, so an unknown kind treated as
    // either known one would change the queue.
    q.ProgressionEvent(static_cast<TQP>(2), 40);
    q.ProgressionEvent(static_cast<TQP>(-1), 41);
    EXPECT_EQ(q, before) << "kinds outside TQP are ignored";
}

TEST(TransactionsQueue, AMissionEndTimeBecomesMillisecondsSince1970OnItsOwnClockNeverBelowZero) {
    constexpr int64_t kEpoch = DateTime::kUnixEpochTicks;
    struct Case {
        const char* name;
        DateTime end;
        int64_t milliseconds;
    };
    // A tick is 100 nanoseconds, so a millisecond has 10,000: 9,999 ticks give 0 and 19,999 give
    // 1. One tick before 1970 would come to 0 by truncation alone; the full day before,
    // -86,400,000 milliseconds, shows that negative results are raised to 0. Noon gives the same
    // number as Local and as Utc because the clock reading is used as it stands.
    const std::vector<Case> cases = {
        {"no mission ever (minimum date)", DateTime::MinValue(), 0},
        {"a tick before 1970", DateTime(kEpoch - 1), 0},
        {"a day before 1970", DateTime(1969, 12, 31), 0},
        {"1970 itself", DateTime(kEpoch), 0},
        {"under a millisecond after", DateTime(kEpoch + 9'999), 0},
        {"truncated, not rounded", DateTime(kEpoch + 19'999), 1},
        {"local wall clock", DateTime(2024, 3, 8, 12, 0, 0, DateTimeKind::Local),
         1'709'899'200'000},
        {"no zone conversion for UTC", DateTime(2024, 3, 8, 12, 0, 0, DateTimeKind::Utc),
         1'709'899'200'000},
        {"the maximum date", DateTime::MaxValue(), 253'402'300'799'999},
    };
    for (const Case& c : cases) {
        TransactionsQueue q;
        q.MissionStateEvent(4, 2, std::array<int32_t, 3>{1, 2, 3},
                            std::array<int32_t, 3>{5, 10, 20}, 6, c.end, false);
        // A missing snapshot stops the test before the next line dereferences it.
        ASSERT_TRUE(q.missionState) << c.name;
        EXPECT_EQ(q.missionState->missionEndTimestamp, c.milliseconds) << c.name;
    }
}

TEST(TransactionsQueue, SnapshotsHoldTheValuesReportedAndCopiesOfTheArrays) {
    TransactionsQueue q;
    std::array<int32_t, 3> rewards{4, 5, 6};
    std::array<int32_t, 3> thresholds{10, 20, 30};
    q.MissionStateEvent(4, 11, rewards, thresholds, 13,
                        DateTime(1970, 1, 1, 0, 0, 2, DateTimeKind::Local), true);
    // Changing the caller's arrays after the event must not reach the snapshot, which is expected
    // below to still hold 4 and 30.
    rewards[0] = 99;
    thresholds[2] = 99;
    // Both daily-reward times are stored as given, unlike the mission's end time, which is
    // converted: two seconds after 1970 become 2,000.
    q.DaylyRewardStateEvent(5, 2, 638'400'000'000'000'000, 638'500'000'000'000'000);

    ASSERT_TRUE(q.missionState && q.daylyRewardState);
    EXPECT_EQ(*q.missionState, (MissionState{4, 11, {4, 5, 6}, {10, 20, 30}, 13, 2'000, true}));
    EXPECT_EQ(*q.daylyRewardState,
              (DaylyRewardState{5, 2, 638'400'000'000'000'000, 638'500'000'000'000'000}));

    // Holds on to the first snapshot as a request in flight would. The next event must point the
    // queue at a new object, or the values already being sent would change underneath.
    const auto older = q.daylyRewardState;
    q.DaylyRewardStateEvent(6, 2, 1, 2);
    EXPECT_EQ(*older, (DaylyRewardState{5, 2, 638'400'000'000'000'000, 638'500'000'000'000'000}))
        << "a snapshot is replaced, never changed";
    EXPECT_EQ(q.daylyRewardState->day, 6);
}

TEST(TransactionsQueue, AnythingPendingIsToSendAndAnythingInTheRequestCopyIsInFlight) {
    using Change = std::function<void(TransactionsQueue&)>;
    struct Case {
        const char* name;
        Change pending;
        Change inRequest;
    };
    std::vector<Case> cases;
    for (const CounterOf& c : kCounters) {
        // -1 shows that a negative counter is a change like any other. The row is captured by
        // value, so each stored function has its own member pointers.
        cases.push_back({"counter", [c](TransactionsQueue& q) { q.*c.pending = -1; },
                         [c](TransactionsQueue& q) { q.*c.inRequest = -1; }});
    }
    cases.push_back({"level", [](TransactionsQueue& q) { q.levels = {1}; },
                     [](TransactionsQueue& q) { q.levelsInRequest = {1}; }});
    cases.push_back({"monster", [](TransactionsQueue& q) { q.monster = 1; },
                     [](TransactionsQueue& q) { q.monsterInRequest = 1; }});
    cases.push_back({"daily reward",
                     [](TransactionsQueue& q) {
                         // A default-constructed snapshot is enough, since its presence counts as
                         // a change whatever values it holds.
                         q.daylyRewardState = std::make_shared<const DaylyRewardState>();
                     },
                     [](TransactionsQueue& q) {
                         q.daylyRewardStateInRequest = std::make_shared<const DaylyRewardState>();
                     }});
    cases.push_back(
        {"mission",
         [](TransactionsQueue& q) { q.missionState = std::make_shared<const MissionState>(); },
         [](TransactionsQueue& q) {
             q.missionStateInRequest = std::make_shared<const MissionState>();
         }});

    EXPECT_FALSE(TransactionsQueue().IsAnyFieldsToSend());
    EXPECT_FALSE(TransactionsQueue().AnyTransactionsInRequest());
    for (const Case& c : cases) {
        // One change is made on its own in each queue, so every member has to be noticed without
        // help from another, and on its own side only.
        TransactionsQueue pending;
        c.pending(pending);
        EXPECT_TRUE(pending.IsAnyFieldsToSend()) << c.name;
        EXPECT_FALSE(pending.AnyTransactionsInRequest()) << c.name;
        TransactionsQueue inFlight;
        c.inRequest(inFlight);
        EXPECT_TRUE(inFlight.AnyTransactionsInRequest()) << c.name;
        EXPECT_FALSE(inFlight.IsAnyFieldsToSend()) << c.name;
    }

    TransactionsQueue q;
    // The monster counts only from 1 upwards, unlike the counters, where any value other than 0 is
    // something to send.
    q.monster = -3;
    EXPECT_FALSE(q.IsAnyFieldsToSend()) << "no monster id is below 1";
    q.timestamp = 77;
    EXPECT_FALSE(q.IsAnyFieldsToSend()) << "the timestamp is not a change";
}

TEST(TransactionsQueue, ARequestCarriesThePendingValuesAndAtMostAHundredLevels) {
    struct Case {
        int32_t pending;
        int32_t carried;
    };
    // The sizes sit on both sides of the limit: 100 levels all fit, 101 leave one behind, and 150
    // send 1 to 100 and keep 101 to 150.
    for (const Case& c : std::vector<Case>{{0, 0}, {3, 3}, {100, 100}, {101, 100}, {150, 100}}) {
        SCOPED_TRACE(c.pending);
        TransactionsQueue q;
        q.timestamp = 55;
        ReportLevels(q, Range(1, c.pending));
        for (const CounterOf& counter : kCounters) {
            // Each counter gets its kind's number plus one, so the values differ and none depends
            // on a zero; a counter moved into the wrong request member would be noticed.
            q.DeltaEvent(counter.type, static_cast<int32_t>(counter.type) + 1);
        }
        q.ProgressionEvent(TQP::MONSTER, 6);
        q.DaylyRewardStateEvent(3, 1, 100, 200);
        q.MissionStateEvent(1, 2, {}, {}, 3, DateTime::MinValue(), false);
        // The pointers are kept before the move because the pending members are null after it, and
        // they allow the check that the very same objects moved.
        const auto reward = q.daylyRewardState;
        const auto mission = q.missionState;

        q.MoveToRequest();
        for (const CounterOf& counter : kCounters) {
            EXPECT_EQ(q.*counter.inRequest, static_cast<int32_t>(counter.type) + 1);
            EXPECT_EQ(q.*counter.pending, 0);
        }
        EXPECT_EQ(q.levelsInRequest, Range(1, c.carried)) << "the oldest go first, in order";
        EXPECT_EQ(q.levels, Range(c.carried + 1, c.pending - c.carried));
        EXPECT_EQ(q.monsterInRequest, 6);
        EXPECT_EQ(q.monster, 0);
        EXPECT_EQ(q.daylyRewardStateInRequest, reward) << "the same snapshot, not a copy";
        EXPECT_EQ(q.missionStateInRequest, mission);
        EXPECT_FALSE(q.daylyRewardState || q.missionState);
        EXPECT_EQ(q.timestamp, 55);
        // Everything but the surplus levels has moved, so only a queue with more than 100 of them
        // still has something to send.
        EXPECT_EQ(q.IsAnyFieldsToSend(), c.pending > c.carried);
    }
}

TEST(TransactionsQueue, ALevelMovedIntoARequestIsQueuedAgainWhenReportedAgain) {
    TransactionsQueue q;
    ReportLevels(q, {4, 9});
    q.MoveToRequest();
    // Repeats are looked for among the pending levels only. 9 and 4 are in the request but not
    // pending, so both are queued again, and only the second 9 is dropped.
    ReportLevels(q, {9, 4, 9});
    EXPECT_EQ(q.levels, (std::vector<int32_t>{9, 4}));
    EXPECT_EQ(q.levelsInRequest, (std::vector<int32_t>{4, 9}));
}

TEST(TransactionsQueue, AFailedRequestGoesBackAmongWhatWasReportedMeanwhile) {
    TransactionsQueue q;
    q.DeltaEvent(TQD::COINS, 30);
    q.DeltaEvent(TQD::POWERUP3, kMax);
    ReportLevels(q, {1, 2, 3});
    q.ProgressionEvent(TQP::MONSTER, 4);
    q.DaylyRewardStateEvent(1, 0, 10, 20);
    q.MissionStateEvent(2, 5, {}, {}, 1, DateTime::MinValue(), false);
    // Taken before the move, to show later that the same object returns to the pending member.
    const auto missionInFlight = q.missionState;
    q.MoveToRequest();

    // Meanwhile: more coins, overlapping levels, a higher monster, a newer daily reward.
    q.DeltaEvent(TQD::COINS, 20);
    q.DeltaEvent(TQD::POWERUP3, 1);
    ReportLevels(q, {3, 8});
    q.ProgressionEvent(TQP::MONSTER, 7);
    q.DaylyRewardStateEvent(2, 0, 30, 20);
    const auto newerReward = q.daylyRewardState;

    // Counters are added, 20 + 30 for the coins. Levels reported meanwhile stay in front and the
    // request's follow unless already pending: {3, 8} and {1, 2, 3} give {3, 8, 1, 2}. The higher
    // monster stays, and a snapshot from the request returns only where none is pending.
    q.RestoreFromRequest();
    EXPECT_EQ(q.coins, 50);
    EXPECT_EQ(q.powerup3, kMax) << "the sum stops at the top of the range";
    EXPECT_EQ(q.levels, (std::vector<int32_t>{3, 8, 1, 2}));
    EXPECT_EQ(q.monster, 7);
    EXPECT_EQ(q.daylyRewardState, newerReward) << "reported after the request: newer";
    EXPECT_EQ(q.missionState, missionInFlight) << "none reported since: the request's comes back";
    EXPECT_FALSE(q.AnyTransactionsInRequest());

    // A lower monster reported meanwhile does not win over the one in flight.
    TransactionsQueue lower;
    lower.ProgressionEvent(TQP::MONSTER, 7);
    lower.MoveToRequest();
    lower.ProgressionEvent(TQP::MONSTER, 4);
    lower.RestoreFromRequest();
    EXPECT_EQ(lower.monster, 7);
}

TEST(TransactionsQueue, ClearingDropsTheRequestCopyOrEverythingButNeverTheTimestamp) {
    // Builds a queue with both sides in use: mana, level 5, monster, daily reward and mission in
    // the request, then coins, level 6 and a newer daily reward pending.
    const auto filled = [] {
        TransactionsQueue q;
        q.timestamp = 1'234'567'890'123;
        q.DeltaEvent(TQD::MANA, 9);
        ReportLevels(q, {5});
        q.ProgressionEvent(TQP::MONSTER, 2);
        q.DaylyRewardStateEvent(1, 1, 1, 1);
        q.MissionStateEvent(3, 1, {}, {}, 0, DateTime::MinValue(), false);
        q.MoveToRequest();
        q.DeltaEvent(TQD::COINS, -4);
        ReportLevels(q, {6});
        q.DaylyRewardStateEvent(2, 1, 1, 1);
        return q;
    };

    TransactionsQueue cleared = filled();
    // A second call gives equal contents in separate snapshot objects, so the comparison below
    // works by value. The request members are then emptied by hand, which leaves the pending side
    // as the part that must survive.
    TransactionsQueue expected = filled();
    cleared.ClearRequest();
    expected.manaInRequest = 0;
    expected.levelsInRequest.clear();
    expected.monsterInRequest = 0;
    expected.daylyRewardStateInRequest = nullptr;
    expected.missionStateInRequest = nullptr;
    EXPECT_EQ(cleared, expected);

    TransactionsQueue all = filled();
    all.ClearAll();
    TransactionsQueue empty;
    // The timestamp is the one value carried over, so everything else must equal a new queue.
    empty.timestamp = 1'234'567'890'123;
    EXPECT_EQ(all, empty);
}

}  // namespace
