#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Tile.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

int Count(const std::string& board, const std::string& token) {
    int count = 0;
    std::string cell;
    for (char ch : board + " ") {
        if (ch == ' ' || ch == '\n') {
            count += cell == token ? 1 : 0;
            cell.clear();
        } else {
            cell += ch;
        }
    }
    return count;
}

// Single precision: 0.29 and 0.57 would come out a point low in double.
TEST(BoardRefillTest, AProbabilityBecomesAThresholdOfWholePercent) {
    const std::pair<float, int> cases[] = {{0.29f, 29}, {0.57f, 57}, {0.5f, 50},
                                           {0.01f, 1},  {0.005f, 0}, {0.999f, 99}};
    for (const auto& [p, threshold] : cases) {
        SCOPED_TRACE(p);
        EXPECT_EQ(BoardController::PropabilityThreshold(p), threshold);
    }
}

TEST(BoardRefillTest, GenerationFiresAlwaysAtOneAndNeverAtZeroOrWithoutANumber) {
    engine::Engine engine;
    const float never[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                           -std::numeric_limits<float>::infinity(), 0.005f};
    const float always[] = {1.0f, 2.0f, std::numeric_limits<float>::infinity()};
    for (int draw = 0; draw < 200; ++draw) {
        for (float p : never) {
            EXPECT_FALSE(BoardController::GenerationFires(true, p)) << p;
        }
        for (float p : always) {
            EXPECT_TRUE(BoardController::GenerationFires(true, p)) << p;
            EXPECT_FALSE(BoardController::GenerationFires(false, p)) << p;
        }
    }
}

TEST(BoardRefillTest, CreatorsHandOutTheirQueueFirstThenDrawFromTheLevelsChips) {
    BoardHarness h;
    // The liners on the right keep a move on the board.
    h.Load("chips: 5\n_/kq801,3 . .\n_ . H4\n_ . V5");
    EXPECT_EQ(h.Board(), BoardText::Normalize("5/k . .\n3 . H4\n1m . V5"));
}

TEST(BoardRefillTest, CreatorsMakeBushesAndMushroomsByTheirChance) {
    struct Case {
        const char* header;
        const char* expected;
    };
    const Case cases[] = {
        {"bush: 1\nchips: 5", "b1/k .\nb1 ."},
        {"mushrooms: 1\nchips: 5", "5m/k .\n5m ."},
        {"mushrooms: 1\nchips: 7", "7/k .\n7 ."},  // no hedgehog mushrooms
        {"bush: 0.005\nmushrooms: 0\nchips: 5", "5/k .\n5 ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        BoardHarness h;
        h.Load(std::string(c.header) + "\n_/k .\n_ .");
        EXPECT_EQ(h.Board(), BoardText::Normalize(c.expected));
    }
}

TEST(BoardRefillTest, ColumnsWithoutSupplyFillDiagonally) {
    const char* boards[] = {
        "_/k _/k _/k\n_ 1/s1 _\n_ _ _",  // under a stone
        "_/k . _/k\n_ . _\n_ _ _",       // under a hole
        "_/k . . _/k\n_ . . _\n_ _ _ _\n_ _ _ _",
    };
    for (const char* board : boards) {
        SCOPED_TRACE(board);
        BoardHarness h;
        h.Load(std::string("chips: 1 2 3 4 5 6\n") + board);
        EXPECT_EQ(Count(h.Board(), "_"), 0) << h.Board();
    }
}

TEST(BoardRefillTest, TheTopRowWithoutACreatorIsNeverRefilled) {
    BoardHarness h;
    // The liners in the corner keep a move on the board.
    h.Load("_ 1 2 .\n3 4 5 .\n4 5 6 .\n. . H4 V5");
    EXPECT_EQ(h.Board(), BoardText::Normalize("_ 1 2 .\n3 4 5 .\n4 5 6 .\n. . H4 V5"));
}

// A column fills as a train: a chip starts onto a cell only once the one below has come a
// fifth of its way.
TEST(BoardRefillTest, FallingChipsKeepTheirDistance) {
    BoardHarness h;
    h.game().StartLevel(
        BoardText::Parse("chips: 3 4\n_/k . . .\n_ . . .\n_ . . .\n_ . . .").value(), 1);
    for (int frame = 0; frame < 120; ++frame) {
        h.runner().Step();
        for (int r = 0; r + 1 < 4; ++r) {
            const Tile* upper = h.tile(r, 0);
            const Tile* lower = h.tile(r + 1, 0);
            // Creators do not wait for the chip below.
            if (!upper->chipCreator && upper->chip && lower->chip && upper->chip->IsMoveing() &&
                upper->chip->per == 0.0f && lower->chip->IsMoveing()) {
                EXPECT_GE(lower->chip->per, BoardController::chipFallDelay);
            }
        }
    }
}

// (0, 0) is a creator with a chip; moving the 1 at (2, 1) left lines up column 0 below it,
// so the creator refills three cells.
constexpr const char* kFruitBoard = R"(
1/k 2 3 4
1   3 4 5
2   1 5 6
4   5 6 2
)";

TEST(BoardRefillTest, OneOwedFruitEntersPerSpentMoveWhileTheObjectiveIsOpen) {
    struct Case {
        const char* name;
        const char* objective;
        int owed, fruits, owedAfter;
    };
    const Case cases[] = {
        {"one owed", "objective: 501 3", 1, 1, 0},
        {"two owed, one move", "objective: 501 3", 2, 1, 1},
        {"no open fruit objective", "objective: 1001 100000", 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(std::string("fruits: yes\nchips: 5 6\n") + c.objective + kFruitBoard);
        h.board().newFruitsToGenerate = c.owed;
        h.Drag(2, 1, 2, 0);
        EXPECT_EQ(Count(h.Board(), "F"), c.fruits) << h.Board();
        EXPECT_EQ(h.board().newFruitsToGenerate, c.owedAfter);
    }
}

TEST(BoardRefillTest, ThievesComeFromCreatorsWhenTheRulesAllow) {
    struct Case {
        const char* name;
        const char* header;
        int thieves;
        bool stillWanted;
    };
    const Case cases[] = {
        {"a move after the interval", "thiefs: 1 2 0\nchips: 5", 1, false},
        {"the interval not run out", "thiefs: 1 2 1\nchips: 5", 0, false},
        {"a hedgehog draw keeps the thief waiting", "thiefs: 1 2 0\nchips: 7", 0, true},
        {"already at the most thieves", "thiefs: 1 0 0\nchips: 5", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        // Only the creator's own cell empties, so it makes one chip.
        h.Load(std::string(c.header) + "\n1/k 1 2 3\n4 5 1 6\n5 6 4 2\n6 2 5 4");
        h.Drag(1, 2, 0, 2);
        int thieves = 0;
        for (const Tile* tile : h.board().grid) {
            thieves += tile != nullptr && tile->chip && tile->chip->isThief ? 1 : 0;
        }
        EXPECT_EQ(thieves, c.thieves) << h.Board();
        EXPECT_EQ(h.board().canGenerateNewThief, c.stillWanted);
    }
}

TEST(BoardRefillTest, CoveredThievesDoNotCountDown) {
    BoardHarness h;
    // The liners in the corner keep a move on the board after the swap.
    h.Load(R"(
1 2 3 1t    .
1 3 4 2t/c1 .
2 1 5 6     .
4 5 6 2     .
. . . H4    V5
)");
    h.Drag(2, 1, 2, 0);
    EXPECT_EQ(h.Cell(0, 3), "1t4");
    EXPECT_EQ(h.Cell(1, 3), "2t5/c1");
}

}  // namespace
