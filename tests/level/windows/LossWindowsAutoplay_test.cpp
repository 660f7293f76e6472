// The level's own autoplay on a lost level: it gives the level up through the loss window's own
// button, as a player would, and the player pays the attempt and the life once.
#include <gtest/gtest.h>

#include <string>

#include "engine/time/TimeSpan.h"
#include "tests/level/windows/EndWindowsFixture.h"

namespace {

using end_windows::EndWindows;

TEST(LossWindowsAutoplayTest, ALostLevelIsGivenUpOnceThroughItsWindow) {
    struct Case {
        const char* name;
        bool gameOver;
        bool mission;  // the mission page takes a press first
    };
    const Case cases[] = {
        {"out of moves", false, false},
        {"out of moves, a mission at stake", false, true},
        {"no moves on the board", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndWindows w;
        if (c.mission) {
            Profile& p = w.profile();
            p.missionType = static_cast<int32_t>(MISSION_TYPE::FIRE_SUPER_GEMS);
            p.missionId = 1;
            p.actMissionValue = 3;
            p.missionEndTimestamp = EndWindows::kNow + engine::TimeSpan(1, 0, 0, 0);
        }
        w.Start("objective: 1 10\n", 12);
        const int reports = w.FailedReports();
        w.game().AutoplayClicked();
        if (c.gameOver) {
            w.RunIntoGameOver();
        } else {
            w.RunOutOfMoves();
        }
        ASSERT_TRUE(w.h.runner().RunUntil([&] { return w.LevelFailed().activeSelf(); }, 120));
        w.h.runner().Step(120);
        EXPECT_EQ(w.profile().lives, 4);
        EXPECT_EQ(w.attempts(12), 1);
        EXPECT_FALSE(w.profile().loseLiveAtStart);
        EXPECT_EQ(w.FailedReports(), reports + 1);
        EXPECT_FALSE(w.OutOfMoves().gameObject().activeSelf());
        EXPECT_FALSE(w.GameOver().gameObject().activeSelf());
    }
}

}  // namespace
