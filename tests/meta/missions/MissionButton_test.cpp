/*
 * Checks the countdown text, and the button that shows it, against a wall clock the tests move by
 * hand. The first test calls the countdown functions with no widget built; the others build the
 * button under the fixture's canvas and read its label and its active flag. The mission's end is
 * set in the profile before the button is made, and a moved clock is looked for in the label only
 * after one more frame.
 */
#include "meta/missions/MissionButton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "meta/missions/MissionCountdown.h"
#include "meta/missions/MissionsLook.h"
#include "tests/meta/missions/MissionsFixture.h"

namespace {

using engine::TimeSpan;
using missions_testing::kNow;

class MissionButtonTest : public missions_testing::MissionsTest {
protected:
    MissionButton* Build() {
        MissionButton* button = MissionsLook::BuildButton(engine(), canvas->transform());
        // One frame lets the new button start up, so callers get it with its label filled in, or
        // already hidden.
        runner.Step();
        return button;
    }
};

// The hours run on past a day; an end that has passed shows nothing left.
TEST_F(MissionButtonTest, TheCountdownShowsTheWholeHoursMinutesAndSecondsLeft) {
    struct Case {
        TimeSpan left;
        const char* shown;
    };
    // 49 h 30 min 5 s is 178205 s and is not folded into days. 59,999 ms shows 59 s: the part of a
    // second is cut off, not rounded up to a minute.
    const Case cases[] = {
        {TimeSpan::FromSeconds(49 * 3600 + 30 * 60 + 5), "49:30:05"},
        {TimeSpan::FromMilliseconds(59'999), "00:00:59"},
        {TimeSpan(), "00:00:00"},
        {-TimeSpan::FromMinutes(5), "00:00:00"},
    };
    for (const Case& c : cases) {
        profile().missionEndTimestamp = kNow + c.left;
        EXPECT_EQ(MissionCountdown::Text(MissionCountdown::SecondsLeft()), c.shown);
    }
}

TEST_F(MissionButtonTest, TheButtonCountsDownAndHidesItselfOnceTheMissionHasEnded) {
    profile().missionEndTimestamp = kNow + TimeSpan::FromSeconds(3);
    MissionButton* button = Build();
    ASSERT_TRUE(button->gameObject().activeSelf());
    EXPECT_EQ(button->timer->text(), "00:00:03");
    runner.AdvanceWallClock(TimeSpan::FromSeconds(2));
    runner.Step();
    EXPECT_EQ(button->timer->text(), "00:00:01");
    runner.AdvanceWallClock(TimeSpan::FromSeconds(1));
    runner.Step();
    EXPECT_TRUE(button->gameObject().activeSelf()) << "a mission ending this very moment runs";
    // One tick is the smallest step the clock can take, so this and the check before it pin the
    // edge: nothing left still shows, anything past it hides.
    runner.AdvanceWallClock(TimeSpan::FromTicks(1));
    runner.Step();
    EXPECT_FALSE(button->gameObject().activeSelf());
}

TEST_F(MissionButtonTest, WithoutARunningMissionTheButtonHidesItselfAsItIsMade) {
    // The fixture's mission has two hours to run, so the success flag alone has to hide the
    // button.
    profile().missionSuccess = true;
    EXPECT_FALSE(Build()->gameObject().activeSelf());
}

}  // namespace
