// The first packaged levels: each loads, lays out and plays move by move.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "board/BoardController.h"
#include "board/monster/Monster.h"
#include "level/GameController.h"
#include "level/LevelManager.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

TEST(PackagedLevelsTest, TheFirstTenLevelsLoadAndPlay) {
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::optional<LevelDefinition> level =
            LevelManager::LoadLevel("level" + std::to_string(n));
        ASSERT_TRUE(level);
        BoardHarness h(static_cast<uint32_t>(n));
        h.Load(*level);
        const int moves = h.game().moves;
        int played = 0;
        // The level controller sees a settled board one frame later, and may find it won.
        for (; played < 5 && (h.runner().Step(), !h.game().IsLevelFinished()); ++played) {
            // The board's own hint: a swap that lines something up.
            const auto tip = h.board().GetTipPositions();
            ASSERT_TRUE(tip) << h.Board();
            h.Drag((*tip)[0].r, (*tip)[0].c, (*tip)[1].r, (*tip)[1].c);
        }
        EXPECT_EQ(h.game().moves, moves - played);
        EXPECT_GT(h.game().points, 0);
    }
}

// Level 12's monster strikes every few moves whatever its attack, and the player's lines
// beside it wear it down; the level plays itself to its result.
TEST(PackagedLevelsTest, TheMonsterOfLevelTwelveStrikesAndIsWornDown) {
    const std::optional<LevelDefinition> level = LevelManager::LoadLevel("level12");
    ASSERT_TRUE(level);
    ASSERT_TRUE(level->haveMonster);
    BoardHarness h(12);
    h.Load(*level);
    ASSERT_TRUE(h.board().haveMonster);
    const int health = h.board().monsterScript->actHealth;
    h.game().AutoplayClicked();
    int attacks = 0;
    bool striking = false;
    int lowest = health;
    ASSERT_TRUE(h.runner().RunUntil(
        [&] {
            const bool now = h.board().MonsterAtackInProgress();
            attacks += now && !striking ? 1 : 0;
            striking = now;
            if (const Monster* monster = h.board().monsterScript.get()) {
                lowest = std::min(lowest, monster->actHealth);
            } else {
                lowest = 0;  // beaten and gone
            }
            return h.game().finishLevelStep >= 5 || h.game().lockUpdate;
        },
        60 * 60 * 10));
    EXPECT_GE(attacks, 1);
    EXPECT_LT(lowest, health);
    EXPECT_EQ(h.game().objectivesState[0].count, lowest) << "one token a health point";
}

}  // namespace
