#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "common/TilePosition.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

// Every kind of cell a monster may or may not strike, the monster's block at the top left, a
// move open on the bottom row (the 6 between the 2s) so that no reshuffle moves a chip.
//
//        0     1     2     3     4
//   0   1/M   2/M   3     b1    F
//   1   2/M   3/M   4/v   b2    5t/g1      v ivy, g1 gold, t thief
//   2   3m    H4    5/e   R     7          m mushroom, e green, 7 the hedgehog
//   3   4/c1  5/i1  6/s1  1/j11 F          chain, ice box, stone, jelly
//   4   2     2     6     2     3
constexpr const char* kBoard =
    "1/M 2/M 3 b1 F\n"
    "2/M 3/M 4/v b2 5t/g1\n"
    "3m H4 5/e R 7\n"
    "4/c1 5/i1 6/s1 1/j11 F\n"
    "2 2 6 2 3\n";

std::set<std::string> Cells(const std::vector<TilePosition>& targets) {
    std::set<std::string> cells;
    for (const TilePosition& target : targets) {
        cells.insert(std::to_string(target.r) + "," + std::to_string(target.c));
    }
    return cells;
}

std::string Cell(const TilePosition& target) {
    return std::to_string(target.r) + "," + std::to_string(target.c);
}

const std::set<std::string> kAllButTheMonster = {"0,2", "0,3", "0,4", "1,2", "1,3", "1,4", "2,0",
                                                 "2,1", "2,2", "2,3", "2,4", "3,0", "3,1", "3,2",
                                                 "3,3", "3,4", "4,0", "4,1", "4,2", "4,3", "4,4"};

std::set<std::string> Without(std::set<std::string> cells, const std::set<std::string>& out) {
    for (const std::string& cell : out) {
        cells.erase(cell);
    }
    return cells;
}

// Each picker, asked for more than there is, gives every candidate once; asked for its
// usual count, that many of them.
TEST(BoardControllerMonsterTargetsTest, EachPickerTakesOnlyItsCandidates) {
    using Picker = std::vector<TilePosition> (BoardController::*)(int);
    struct Case {
        const char* name;
        Picker picker;
        int count;
        std::set<std::string> candidates;
    };
    const std::set<std::string> takeable = {"0,2", "1,4", "2,0", "2,1", "2,2", "2,3",
                                            "4,0", "4,1", "4,2", "4,3", "4,4"};
    const Case cases[] = {
        // No gold on green, nothing under the monster.
        {"gild", &BoardController::GetTilesToGlit, 5, Without(kAllButTheMonster, {"2,2"})},
        // No ice or stone on ivy; layers at any level are still targets.
        {"freeze", &BoardController::GetTilesToFroze, 5, Without(kAllButTheMonster, {"1,2"})},
        {"stone", &BoardController::GetTilesToStone, 5, Without(kAllButTheMonster, {"1,2"})},
        // Cages on plain chips and the hedgehog only.
        {"cage",
         &BoardController::GetTilesToCage,
         5,
         {"0,2", "1,4", "2,0", "2,2", "2,4", "3,0", "3,1", "3,2", "3,3", "4,0", "4,1", "4,2", "4,3",
          "4,4"}},
        // Open cells: the level-1 bush, then the six colours' gems, mushrooms and thieves.
        {"burn",
         &BoardController::GetTilesToBurnFlower,
         5,
         {"0,3", "0,2", "1,4", "2,0", "2,2", "4,0", "4,1", "4,2", "4,3", "4,4"}},
        // Open cells with a gem, special or rainbow; no hedgehog, bush or fruit.
        {"rob", &BoardController::GetTilesToRob, 5, takeable},
        {"flower", &BoardController::GetTilesToFlower, 9, takeable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h(11);
        h.Load(kBoard);
        const std::vector<TilePosition> all = (h.board().*c.picker)(100);
        EXPECT_EQ(all.size(), c.candidates.size());
        EXPECT_EQ(Cells(all), c.candidates);
        const std::vector<TilePosition> some = (h.board().*c.picker)(c.count);
        EXPECT_EQ(some.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(Cells(some).size(), some.size());
        for (const TilePosition& target : some) {
            EXPECT_TRUE(c.candidates.count(Cell(target))) << Cell(target);
            EXPECT_EQ(target.position, h.tile(target.r, target.c)->GetPosition());
        }
        EXPECT_TRUE((h.board().*c.picker)(0).empty());
    }
}

TEST(BoardControllerMonsterTargetsTest, TargetsCarryTheChainLevelOrTheChip) {
    BoardHarness h(11);
    h.Load(kBoard);
    h.tile(1, 4)->chip->thiefCounter = 12;  // a thief counting past 9 is carried as 9
    auto params = [](const std::vector<TilePosition>& targets) {
        std::set<std::string> found;
        for (const TilePosition& target : targets) {
            if (target.param != 0) {
                found.insert(Cell(target) + "=" + std::to_string(target.param));
            }
        }
        return found;
    };
    EXPECT_EQ(params(h.board().GetTilesToCage(100)), std::set<std::string>{"3,0=1"});
    EXPECT_EQ(params(h.board().GetTilesToRob(100)),
              (std::set<std::string>{"0,2=3", "1,4=290005", "2,0=100003", "2,1=104", "2,2=5",
                                     "2,3=401", "4,0=2", "4,1=2", "4,2=6", "4,3=2", "4,4=3"}));
    for (auto picker : {&BoardController::GetTilesToGlit, &BoardController::GetTilesToFroze,
                        &BoardController::GetTilesToStone, &BoardController::GetTilesToBurnFlower,
                        &BoardController::GetTilesToFlower}) {
        EXPECT_TRUE(params((h.board().*picker)(100)).empty());
    }
}

// The volcano burns the young bush before any gem; the robber takes what the player still has
// to collect before anything else.
TEST(BoardControllerMonsterTargetsTest, FirstPassKindsAreAlwaysTakenFirst) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        BoardHarness h(seed);
        h.Load(std::string("objective: 2 10\n") + kBoard);
        const std::vector<TilePosition> burnt = h.board().GetTilesToBurnFlower(5);
        ASSERT_EQ(burnt.size(), 5u);
        EXPECT_EQ(Cell(burnt[0]), "0,3");
        EXPECT_FALSE(Cells(burnt).count("1,3"));  // a grown bush never burns

        const std::vector<TilePosition> robbed = h.board().GetTilesToRob(5);
        ASSERT_EQ(robbed.size(), 5u);
        EXPECT_EQ(Cells({robbed.begin(), robbed.begin() + 3}),
                  (std::set<std::string>{"4,0", "4,1", "4,3"}));
        const std::vector<TilePosition> two = h.board().GetTilesToRob(2);
        for (const TilePosition& target : two) {
            EXPECT_EQ(target.param, 2);
        }
    }
}

TEST(BoardControllerMonsterTargetsTest, TheGnomePairsEachColumnsLowestFruitWithAChipAboveIt) {
    constexpr const char* kMoveRows = "2 1 3 5\n3 3 5 6\n";
    struct Case {
        const char* name;
        std::string rows;
        std::vector<std::string> pairs;  // "r,c=param" in order
    };
    const Case cases[] = {
        {"the lowest open fruit of a column, its partner the first chip from the top",
         kBoard,
         {"3,4=501", "1,4=250005"}},
        {"a fruit in the top row", std::string("F 1 2 4\n4 5 1 6\n") + kMoveRows, {}},
        {"a chained fruit is passed over for the open one above it",
         "1 4 2 4\nF 5 1 6\nF/c1 6 4 1\n3 3 5 3\n",
         {"1,0=501", "0,0=1"}},
        {"no open chip above the fruit", std::string("1/c1 4 2 4\nF 5 1 6\n") + kMoveRows, {}},
        {"two columns, in the order of their fruits",
         std::string("2 4 1 4\nF 5 F 6\n") + kMoveRows,
         {"1,0=501", "0,0=2", "1,2=501", "0,2=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h(11);
        h.Load(c.rows);
        std::vector<std::string> pairs;
        for (const TilePosition& target : h.board().GetTilesToSwapFruits()) {
            pairs.push_back(Cell(target) + "=" + std::to_string(target.param));
        }
        EXPECT_EQ(pairs, c.pairs) << h.Board();
    }
}

}  // namespace
