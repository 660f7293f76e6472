/*
 * Uses the rainbow powerup on a gem, a liner and a bomb in turn, each on a fresh board. Each run
 * stops at the frame the spark appears, checks its timing and origin while the chip is still
 * unchanged, then runs on until the powerup has ended and looks for the rainbow.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/BoardController.h"
#include "board/powerups/HandPowerups.h"
#include "engine/core/GameObject.h"
#include "level/objectives/FinisherCharger.h"
#include "tests/support/LevelDisplay.h"
#include "tests/support/PowerupHarness.h"

namespace {

using testing_support::PowerupHarness;

// Finds a spark by its component, not its name; null means none is in flight, which the wait below
// relies on.
const FinisherCharger* Spark(const BoardController& board) {
    for (const engine::Transform* child : board.transform().children()) {
        if (const auto* spark = child->gameObject().GetComponent<FinisherCharger>()) {
            return spark;
        }
    }
    return nullptr;
}

// 100 ms after the release a spark leaves the rainbow button for the chosen cell; where it lands
// the chip, plain or special, becomes a rainbow.
TEST(RainbowerTest, ASparkFromItsButtonMakesARainbow) {
    for (const char* chosen : {"3", "H3", "B5"}) {
        SCOPED_TRACE(chosen);
        PowerupHarness p;
        p.FlySparks();
        p.Load(std::string("moves: 9\n1 2 1 1\n2 ") + chosen + " 4 5\n3 4 5 6\n4 5 6 2\n");
        p.Select(HandPowerups::kRainbow);
        p.ReleaseOver(1, 1);
        BoardController& board = p.board();
        int frames = 0;
        ASSERT_TRUE(p.h().runner().RunUntil(
            [&] {
                ++frames;
                return Spark(board) != nullptr;
            },
            60));
        EXPECT_NEAR(frames * 1000.0 / 60.0, 100.0, 17.0);
        // No frame runs between the wait and the last use of this reference, so the spark is still
        // there.
        const FinisherCharger& spark = *Spark(board);
        const engine::Vector3 button = testing_support::LevelDisplay::ButtonPosition(false, 4);
        const engine::Vector3 from = board.transform().TransformPoint(spark.startPosition);
        EXPECT_NEAR(from.x, button.x, 1e-3f);
        EXPECT_NEAR(from.y, button.y, 1e-3f);
        EXPECT_EQ(p.h().Cell(1, 1), chosen) << "not before it lands";
        ASSERT_TRUE(p.RunUntilEnded());
        EXPECT_EQ(p.h().Cell(1, 1), "R");
        // The end of the powerup does not release the board at once.
        EXPECT_TRUE(board.busy);
    }
}

}  // namespace
