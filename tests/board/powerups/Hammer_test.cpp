#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "board/powerups/HandPowerups.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "tests/support/PowerupHarness.h"

namespace {

using testing_support::PowerupHarness;
using Names = std::vector<std::string>;

// The struck cell is (1, 1); one move at the top left keeps the board from reshuffling.
std::string BoardWith(const std::string& struck) {
    return "moves: 9\n1 2 1 1\n2 " + struck + " 4 5\n3 4 5 6\n4 5 6 2\n";
}

const engine::GameObject* HitEffect(const BoardController& board) {
    for (const engine::Transform* child : board.transform().children()) {
        if (child->gameObject().name() == "HammerHit") {
            return &child->gameObject();
        }
    }
    return nullptr;
}

// What the blow leaves on the cell in the frame it lands, and the effects it set off.
TEST(HammerTest, TheBlowBreaksWhatItMayAndSetsSpecialsOff) {
    struct Case {
        const char* name;
        const char* struck;
        const char* after;  // "*": the chip is being destroyed
        Names runners;
    };
    const Case cases[] = {
        {"a gem", "3", "*", {}},
        {"a gem on gold loses both", "3/g1", "*", {}},
        {"a box on an empty tile", "_/i1", "_", {}},
        {"a fruit in a box keeps the fruit", "F/i2", "F/i1", {}},
        {"a chained gem loses one chain", "3/c2", "3/c1", {}},
        {"jelly of another colour", "3/j12", "3/j11", {}},
        {"stone", "3/s2", "3/s1", {}},
        {"ivy", "3/v", "3", {}},
        {"a bomb goes off", "B3", "*", {"bomb 1,1"}},
        {"a liner goes off", "H3", "*", {"line 1,1 left 3", "line 1,1 right 3"}},
        {"a chained bomb goes off once and stays", "B3/c2", "B3/c1", {"bomb 1,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PowerupHarness p;
        p.Load(BoardWith(c.struck));
        const int points = p.game().points;
        p.h().TakePlayedClips();
        ASSERT_TRUE(p.Use(HandPowerups::kHammer, 1, 1));
        EXPECT_EQ(p.h().Cell(1, 1), c.after);
        EXPECT_EQ(p.h().Runners(), c.runners);
        EXPECT_EQ(p.game().points, points) << "the hammer gives no points of its own";
        EXPECT_TRUE(p.h().Captions().empty());
        const Names played = p.h().TakePlayedClips();
        EXPECT_NE(std::find(played.begin(), played.end(), "pwpHammer"), played.end());
        const engine::GameObject* effect = HitEffect(p.board());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->transform().localPosition(),
                  engine::Vector3(p.h().tile(1, 1)->x(), p.h().tile(1, 1)->y(), -51.0f));
    }
}

// A chained special is spent by the blow: its own blast, coming back over its cell, breaks a
// chain more but does not set it off again.
TEST(HammerTest, AChainedSpecialGoesOffOnce) {
    PowerupHarness p;
    p.Load(BoardWith("B3/c2"));
    ASSERT_TRUE(p.Use(HandPowerups::kHammer, 1, 1));
    ASSERT_TRUE(p.h().RunUntilSettled());
    EXPECT_EQ(p.game().stats_firedSuperAnimals, 1);
    EXPECT_EQ(p.h().tile(1, 1)->chainLevel, 0);
}

// The blow's picture lies on the board for two seconds.
TEST(HammerTest, TheHitEffectGoesAfterTwoSeconds) {
    PowerupHarness p;
    p.Load(BoardWith("3"));
    ASSERT_TRUE(p.Use(HandPowerups::kHammer, 1, 1));
    ASSERT_NE(HitEffect(p.board()), nullptr);
    p.h().runner().Step(110);
    EXPECT_NE(HitEffect(p.board()), nullptr);
    p.h().runner().Step(20);
    EXPECT_EQ(HitEffect(p.board()), nullptr);
}

}  // namespace
