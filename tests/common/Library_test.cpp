/*
 * Checks the shared helpers for stepping a value toward a target, random picks, membership,
 * joining to text, and points on curves. The stepping and picking helpers are not handed an
 * engine: they use the frame time and random generator of the one alive in the test, so those
 * tests create an engine before the first call. The random tests run a second generator from the
 * same seed beside the engine's, which shows both what was picked and how many draws it took.
 */
#include "common/Library.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "common/Array2D.h"
#include "common/ChipId.h"
#include "common/VectorGeneric2.h"
#include "engine/core/Engine.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(UpdatePerTest, MovesTowardTheTargetWithoutOvershooting) {
    engine::Engine engine;  // frame time 1/60 s
    struct Case {
        const char* name;
        float per, dPer, sPer, expected;
    };
    const Case cases[] = {
        {"at the target stays", 0.3f, 0.3f, 0.1f, 0.3f},
        {"one step up", 0.5f, 1.0f, 0.1f, 0.6f},
        {"one step down", 0.5f, 0.0f, 0.1f, 0.4f},
        {"stops at the target going up", 0.95f, 1.0f, 0.1f, 1.0f},
        {"stops at the target going down", 0.05f, 0.0f, 0.1f, 0.0f},
        {"zero step stands still", 0.5f, 1.0f, 0.0f, 0.5f},
    };
    // At 1/60 s a frame the whole step applies: 0.5 + 0.1 gives 0.6, while 0.95 + 0.1 would pass
    // 1.0 and is cut back to it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(Library::UpdatePer(c.per, c.dPer, c.sPer), c.expected);
    }
}

// A duration of zero gives an infinite step, and ordinary arithmetic with infinity or NaN would
// leave the value unusable for good. The result must be the target whatever the sign of the step.
TEST(UpdatePerTest, AStepThatIsNotFiniteCompletesAtOnce) {
    engine::Engine engine;
    struct Case {
        const char* name;
        float per, dPer, sPer;
    };
    const Case cases[] = {
        {"zero-length duration going up", 0.0f, 1.0f, Library::TimeToPerStep(0, 60.0f)},
        {"zero-length duration going down", 1.0f, 0.0f, Library::TimeToPerStep(0, 60.0f)},
        {"minus infinity going up", 0.0f, 1.0f, -kInfinity},
        {"minus infinity going down", 1.0f, 0.0f, -kInfinity},
        {"NaN going up", 0.2f, 1.0f, kNaN},
        {"NaN going down", 0.8f, 0.0f, kNaN},
        {"NaN at the target", 1.0f, 1.0f, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared exactly, because the target itself is returned and not a sum that lands near
        // it.
        EXPECT_EQ(Library::UpdatePer(c.per, c.dPer, c.sPer), c.dPer);
    }
}

TEST(UpdatePerTest, StepScalesWithTheFrameTime) {
    engine::Engine engine;
    // The step is meant for a frame of 1/60 s. A frame of 1/30 s lasts twice as long, so 0.1 moves
    // the value by 0.2.
    engine.Frame(1.0f / 30.0f);
    EXPECT_FLOAT_EQ(Library::UpdatePer(0.0f, 1.0f, 0.1f), 0.2f);
    EXPECT_FLOAT_EQ(Library::UpdatePer(1.0f, 0.0f, 0.1f), 0.8f);
}

TEST(TimeToPerStepTest, GivesTheStepForTheDuration) {
    struct Case {
        int32_t time;
        float fps, expected;
    };
    // The time is in milliseconds and the result is one over the number of frames: 250 ms at 30
    // frames a second is 7.5 frames, so 1 / 7.5 a frame.
    const Case cases[] = {
        {1000, 60.0f, 1.0f / 60.0f},
        {500, 60.0f, 1.0f / 30.0f},
        {250, 30.0f, 1.0f / 7.5f},
        {0, 60.0f, kInfinity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_FLOAT_EQ(Library::TimeToPerStep(c.time, c.fps), c.expected);
    }
}

TEST(RandFromListTest, PicksAtTheEnginesNextIndex) {
    engine::Engine engine(engine::EngineConfig{.randomSeed = 42});
    engine::Random reference(42);
    const std::vector<int> colours{1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 200; ++i) {
        // The upper bound is exclusive, so the six colours have indexes 0 to 5. Both generators
        // stay in step only if each pick takes exactly one draw.
        EXPECT_EQ(Library::RandFromList(colours), colours[reference.Range(0, 6)]);
    }
}

TEST(RandFromListTest, AnEmptyListGivesNothingWhileCellZeroIsARealPick) {
    engine::Engine engine;
    using Cell = VectorGeneric2<int>;
    // The optional result keeps "nothing to pick" apart from a picked value that equals the type's
    // default, such as cell (0, 0) or the number 0.
    EXPECT_EQ(Library::RandFromList(std::vector<Cell>{}), std::nullopt);
    EXPECT_EQ(Library::RandFromList(std::vector<Cell>{Cell(0, 0)}), Cell(0, 0));
    EXPECT_EQ(Library::RandFromList(std::vector<int>{}), std::nullopt);
    EXPECT_EQ(Library::RandFromList(std::array<int, 1>{0}), 0);
}

TEST(RandFromIntListWithoutTest, DrawsUntilAnotherValueAtMostAHundredTimes) {
    struct Case {
        const char* name;
        std::vector<int32_t> list;
        int32_t without, expected;
        int drawsUsed;
    };
    // With only the excluded value in the list, the search gives up after 100 draws and returns
    // that value anyway. An empty list returns 0 without touching the generator, and {9} is
    // settled by the first draw.
    const Case cases[] = {
        {"only the excluded value", {4}, 4, 4, 100},
        {"empty list", {}, 4, 0, 0},
        {"excluded value absent", {9}, 4, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine(engine::EngineConfig{.randomSeed = 7});
        engine::Random reference(7);
        EXPECT_EQ(Library::RandFromIntListWithout(c.list, c.without), c.expected);
        // Brings the reference generator to where the engine's should be. The bounds do not matter
        // here, only the number of draws.
        for (int i = 0; i < c.drawsUsed; ++i) {
            reference.Range(0, 2);
        }
        // If both generators took equally many draws, their next values agree. The wide range
        // makes a chance match very unlikely.
        EXPECT_EQ(engine.random().Range(0, 1 << 30), reference.Range(0, 1 << 30))
            << "a different number of draws was taken";
    }
}

TEST(RandFromIntListWithoutTest, AvoidsTheExcludedValueWhenAnotherExists) {
    engine::Engine engine;
    // Three of the four entries are excluded, so one draw misses with chance 3/4. A hundred misses
    // in a row, about 3 in 10^13, would be needed to return 4.
    const std::vector<int32_t> list{4, 4, 4, 9};
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Library::RandFromIntListWithout(list, 4), 9);
    }
}

TEST(MembershipTest, IsOneOfComparesTheFirstValueWithTheOthers) {
    // With nothing to compare against the answer is false: the value is not counted as one of its
    // own candidates.
    static_assert(!Library::IsOneOf(5));
    static_assert(Library::IsOneOf(5, 1, 5));
    static_assert(!Library::IsOneOf(5, 1, 2));
    static_assert(Library::IsOneOf(CHIP_ID::COIN, CHIP_ID::RAINBOW, CHIP_ID::COIN));
    static_assert(Library::ArrayContains(std::array{1, 2, 3}, 3));
    static_assert(!Library::ArrayContains(std::array{1, 2, 3}, 4));
    EXPECT_FALSE(Library::ArrayContains(std::vector<int>{}, 0));
}

TEST(ArrayToStringTest, JoinsTheElementsWithTheSeparator) {
    EXPECT_EQ(Library::ArrayToString(std::vector<int>{1, -2, 3}, ", "), "1, -2, 3");
    EXPECT_EQ(Library::ArrayToString(std::vector<int>{7}, "-"), "7");
    EXPECT_EQ(Library::ArrayToString(std::vector<int>{}, "-"), "");
    // Doubles are written in their short form, without trailing zeros: 1.0 becomes "1", and 0.1
    // shows no rounding digits.
    EXPECT_EQ(Library::ArrayToString(std::vector<double>{0.5, 1.0, -2.25, 0.1}, "|"),
              "0.5|1|-2.25|0.1");
    EXPECT_EQ(Library::ListToString(std::list<std::string>{"a", "b"}, ""), "ab");
}

// The same text must come from a plain array, nested vectors and Array2D. Nested vectors of bool
// are a case of their own, since their elements are proxies and not real bool references.
TEST(Array2DToStringTest, WritesEveryElementRowAfterRow) {
    const bool bools[2][2] = {{true, false}, {false, true}};
    EXPECT_EQ(Library::Array2DToString(bools), "1|0|0|1");
    EXPECT_EQ(
        Library::Array2DToString(std::vector<std::vector<bool>>{{true, false}, {false, true}}),
        "1|0|0|1");
    EXPECT_EQ(Library::Array2DToString(std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}}),
              "1|2|3|4|5|6");
    // An empty row adds no separator, so the text does not begin with "|".
    EXPECT_EQ(Library::Array2DToString(std::vector<std::vector<int>>{{}, {7, 8}}), "7|8");
    EXPECT_EQ(Library::Array2DToString(std::vector<std::vector<int>>{}), "");

    Array2D<bool> grid(2, 2);
    grid(0, 0) = true;
    grid(1, 1) = true;
    EXPECT_EQ(Library::Array2DToString(grid), "1|0|0|1");
    // Two rows of three, filled with 4. Element (1, 2) is the last in row order, so -1 ends the
    // text.
    Array2D<int32_t> wide(2, 3, 4);
    wide(1, 2) = -1;
    EXPECT_EQ(Library::Array2DToString(wide), "4|4|4|4|4|-1");
    EXPECT_EQ(Library::Array2DToString(Array2D<int32_t>()), "");
}

TEST(MiddleOnCircleTest, TurnsTheEndAboutTheMiddleByQuarterTurns) {
    struct Case {
        engine::Vector2 a, b;
        float z, dir;
        engine::Vector3 expected;
    };
    // The centre is halfway between the two points. For (1, 1) and (1, 3) it is (1, 2), and the
    // arm (0, 1) turned a quarter counter-clockwise becomes (-1, 0), which gives (0, 2).
    const Case cases[] = {
        {{0, 0}, {2, 0}, 5, 1, {1, 1, 5}},      // a quarter turn counter-clockwise
        {{0, 0}, {2, 0}, 5, -1, {1, -1, 5}},    // mirrored
        {{0, 0}, {2, 0}, 5, 0, {2, 0, 5}},      // the end itself
        {{0, 0}, {2, 0}, 5, 2, {0, 0, 5}},      // the start
        {{1, 1}, {1, 3}, -10, 1, {0, 2, -10}},  // heading up turns to the left
        {{3, 4}, {3, 4}, 0, 1, {3, 4, 0}},      // no distance, no circle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dir " << c.dir << " to " << c.b.x << "," << c.b.y);
        const engine::Vector3 p = Library::MiddleOnCircle(c.a, c.b, c.z, c.dir);
        // The turn is worked out in floats, so x and y may be slightly off, while z is passed
        // through and must match exactly.
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_EQ(p.z, c.expected.z);
    }
}

TEST(UpdateBezierTest, FollowsTheCurveAndEndsExactlyOnTheEnd) {
    struct Case {
        float a, b, m, per, expected;
    };
    // A quadratic curve with m as its control value: for 2, -4, 8 at 0.25 it is 0.5625 * 2 + 0.375
    // * 8 - 0.0625 * 4 = 3.875. Past the end the curve would run on, reaching 15 for the last
    // case, so the share is held at 1.
    const Case cases[] = {
        {0, 10, 5, 0.5f, 5},         {0, 10, 5, 0, 0},
        {0, 10, 0, 0.5f, 2.5f},      {2, -4, 8, 0.25f, 3.875f},
        {0.1f, 0.7f, 0.3f, 1, 0.7f}, {0, 10, 5, 1.5f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.per);
        if (c.per >= 1.0f) {
            EXPECT_EQ(Library::UpdateBezier(c.a, c.b, c.m, c.per), c.b);
        } else {
            EXPECT_FLOAT_EQ(Library::UpdateBezier(c.a, c.b, c.m, c.per), c.expected);
        }
    }
}

TEST(MinutesToHoursStringTest, WritesHoursAndRemainingMinutes) {
    struct Case {
        int32_t minutes;
        const char* expected;
    };
    // A part that is zero is left out, hours are not turned into days, and zero or negative
    // minutes give an empty text.
    const Case cases[] = {
        {90, "1h30m"}, {120, "2h"},   {45, "45m"}, {60, "1h"}, {61, "1h1m"},
        {59, "59m"},   {1500, "25h"}, {0, ""},     {-30, ""},  {-90, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Library::MinutesToHoursString(c.minutes), c.expected) << c.minutes;
    }
}

}  // namespace
