/*
 * Plays the infuse powerup on small text boards. The first test snapshots the board, uses the
 * powerup and checks the cells that differ, so an unexpected change elsewhere fails as well. The
 * second lets the sparks fly and watches the board frame by frame for their launch times and
 * starting point.
 */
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
#include "level/objectives/FinisherCharger.h"
#include "tests/support/LevelDisplay.h"
#include "tests/support/PowerupHarness.h"

namespace {

using testing_support::PowerupHarness;

struct Cell {
    int r = 0;
    int c = 0;
};

// The cells whose chips differ between two boards, row by row.
std::vector<std::string> Changed(PowerupHarness& p, const std::vector<std::string>& before) {
    std::vector<std::string> changed;
    const int dim = p.board().Dim();
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            const std::string now = p.h().Cell(r, c);
            // The index must follow the row-by-row order in which Cells filled the snapshot: on a
            // board 4 wide, cell (2, 1) is entry 9. An entry of the result reads like "1,1 B3".
            if (now != before[static_cast<size_t>(r * dim + c)]) {
                changed.push_back(std::to_string(r) + "," + std::to_string(c) + " " + now);
            }
        }
    }
    return changed;
}

// Take this after Load and before the powerup is used, since Changed compares it with the live
// board.
std::vector<std::string> Cells(PowerupHarness& p) {
    std::vector<std::string> cells;
    const int dim = p.board().Dim();
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            cells.push_back(p.h().Cell(r, c));
        }
    }
    return cells;
}

// The first spark makes the bomb on the chosen chip; the second a liner on a plain neighbour,
// else on a plain chip anywhere, else there is no second spark.
TEST(InfuseTest, TheLinerGoesNextDoorElseAnywhereElseNowhere) {
    struct Case {
        const char* name;
        const char* board;
        Cell chosen;
        const char* bomb;
        // Where the liner may land; empty: no liner.
        std::vector<std::string> linerCells;
    };
    // In the third board the four neighbours of (1, 1) are boxed or chained, which leaves the
    // bottom row as the only plain chips. In the last one the neighbour below is the liner V2,
    // which does not count as plain either, so only the bomb appears.
    const Case cases[] = {
        {"next door",
         "1 2 1 1\n2 3 4 5\n3 4 5 6\n4 5 6 2\n",
         {1, 1},
         "B3",
         {"0,1", "1,0", "2,1", "1,2"}},
        {"the hedgehog's bomb, next door",
         "1 2 1 1\n2 7 4 5\n3 4 5 6\n4 5 6 2\n",
         {1, 1},
         "B7",
         {"0,1", "1,0", "2,1", "1,2"}},
        {"anywhere when the neighbours are covered",
         "1/i1 2/i1 3/i1 .\n4/i1 5 6/c1 .\n1/i1 2/i1 3/j11 .\n1 1 2 1\n",
         {1, 1},
         "B5",
         {"3,0", "3,1", "3,2", "3,3"}},
        {"nowhere without a plain chip",
         "1/i1 2/i1 3/i1\n4/i1 5 6/i1\nH1 V2 .\n",
         {1, 1},
         "B5",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The liner's cell and direction are not fixed, so several seeds are tried and each result
        // is checked against the allowed cells instead of one expected cell.
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(seed);
            PowerupHarness p(seed);
            p.Load(std::string("moves: 9\n") + c.board);
            const std::vector<std::string> before = Cells(p);
            ASSERT_TRUE(p.Use(HandPowerups::kInfuse, c.chosen.r, c.chosen.c));
            const std::vector<std::string> changed = Changed(p, before);
            // One change is the bomb alone, two are the bomb and the liner; a third would mean the
            // powerup touched a chip it should not.
            ASSERT_EQ(changed.size(), c.linerCells.empty() ? 1u : 2u)
                << testing::PrintToString(changed);
            const std::string chosen =
                std::to_string(c.chosen.r) + "," + std::to_string(c.chosen.c);
            EXPECT_NE(std::find(changed.begin(), changed.end(), chosen + " " + c.bomb),
                      changed.end());
            for (const std::string& cell : changed) {
                const std::string at = cell.substr(0, cell.find(' '));
                if (at == chosen) {
                    continue;
                }
                EXPECT_NE(std::find(c.linerCells.begin(), c.linerCells.end(), at),
                          c.linerCells.end())
                    << cell;
                const std::string token = cell.substr(cell.find(' ') + 1);
                // Row and column are cut out of text such as "3,2", which works only while the row
                // has one digit. On the third board that gives 3 * 4 + 2 = 14, where the snapshot
                // holds "2", so the liner must be H2 or V2.
                const std::string was = before[static_cast<size_t>(
                    std::stoi(at.substr(0, 1)) * p.board().Dim() + std::stoi(at.substr(2)))];
                EXPECT_TRUE(token == "H" + was || token == "V" + was)
                    << "a liner of the gem's own colour: " << cell << " was " << was;
            }
        }
    }
}

// Two sparks fly from the infuse button, the first 100 ms after the release and the second
// 250 ms after the first; the board stays busy until the second has landed.
TEST(InfuseTest, TwoSparksFlyFromItsButton) {
    PowerupHarness p;
    p.FlySparks();
    p.Load("moves: 9\n1 2 1 1\n2 3 4 5\n3 4 5 6\n4 5 6 2\n");
    p.Select(HandPowerups::kInfuse);
    p.ReleaseOver(1, 1);
    const engine::Vector3 button = testing_support::LevelDisplay::ButtonPosition(false, 2);
    std::vector<int> launched;
    int frame = 0;
    size_t seen = 0;
    ASSERT_TRUE(p.h().runner().RunUntil(
        [&] {
            ++frame;
            std::vector<const engine::GameObject*> sparks;
            for (const engine::Transform* child : p.board().transform().children()) {
                if (child->gameObject().name() == "Spark") {
                    sparks.push_back(&child->gameObject());
                }
            }
            // A launch shows as a rise in the number of sparks. As `seen` never goes down, the
            // second launch is noticed only if the first spark is still on the board by then, and
            // back() relies on the newest child coming last.
            if (sparks.size() > seen) {
                launched.push_back(frame);
                // The start is stored in the board's local space, so it is turned into world space
                // before it is compared with the button.
                const auto* spark = sparks.back()->GetComponent<FinisherCharger>();
                const engine::Vector3 from =
                    p.board().transform().TransformPoint(spark->startPosition);
                EXPECT_NEAR(from.x, button.x, 1e-3f);
                EXPECT_NEAR(from.y, button.y, 1e-3f);
                seen = sparks.size();
            }
            EXPECT_TRUE(p.board().busy);
            return p.board().handPowerupId == 0;
        },
        600));
    // Both entries are read below, so any other count must end the test here.
    ASSERT_EQ(launched.size(), 2u);
    // A frame lasts about 16.7 ms, so a tolerance of 17 allows one frame either way: frames 5 to 7
    // pass for 100 ms, and gaps of 14 to 16 frames for 250 ms.
    EXPECT_NEAR(launched[0] * 1000.0 / 60.0, 100.0, 17.0);
    EXPECT_NEAR((launched[1] - launched[0]) * 1000.0 / 60.0, 250.0, 17.0);
    EXPECT_EQ(p.h().Cell(1, 1), "B3");
}

}  // namespace
