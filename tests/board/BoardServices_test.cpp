#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "engine/random/Random.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

// The boards of these tests keep a move open (here the 3 and 5 of the last two rows), so
// that no reshuffle moves their chips before a test looks.
constexpr const char* kMoveRows = "2 1 3 5\n3 3 5 6\n";

// A liner at (1, 1) and a coin at (0, 1), both under the same layer; nothing lines up.
std::string LayeredBoard(const std::string& layer) {
    const std::string on = layer.empty() ? "" : "/" + layer;
    return "1 C" + on + " 1 6\n4 H3" + on + " 5 6\n" + kMoveRows;
}

TEST(BoardServicesTest, WhatEachLayerHidesFromTheQuestionsAndFromTheFireAll) {
    struct Case {
        const char* layer;
        bool counted;  // AnyPowerupOnBoard, and IsChipOnBoard(502) for the coin
        bool fired;    // ActivateAllPowerups
    };
    const Case cases[] = {
        {"", true, true},     {"j31", false, true}, {"c1", true, true},  {"i1", false, false},
        {"s1", false, false}, {"v", false, false},  {"M", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("layer \"") + c.layer + "\"");
        BoardHarness h;
        h.Load(LayeredBoard(c.layer));
        BoardController& board = h.board();
        EXPECT_EQ(board.AnyPowerupOnBoard(), c.counted);
        EXPECT_EQ(board.IsChipOnBoard(502), c.counted);
        EXPECT_TRUE(board.IsChipOnBoard(1));
        EXPECT_FALSE(board.IsChipOnBoard(7));
        board.ActivateAllPowerups();
        EXPECT_EQ(board.destroyers.size(), c.fired ? 2u : 0u);
        EXPECT_EQ(h.game().stats_firedSuperAnimals, c.fired ? 1 : 0);
    }
}

TEST(BoardServicesTest, TheFireAllSetsOffEveryKindOnceAndSkipsLockedOnes) {
    BoardHarness h;
    h.Load("H1 2 V3 1\n4 b1 5 2\nB2 6 R 3\n1 3 B4 5\n");
    BoardController& board = h.board();
    EXPECT_TRUE(board.AnyPowerupOnBoard());
    h.tile(3, 2)->chip->lockPowerup = true;
    board.ActivateAllPowerups();
    EXPECT_EQ(h.game().stats_firedSuperAnimals, 3);  // the locked bomb stays quiet
    EXPECT_EQ(h.game().stats_firedRainbows, 1);
    EXPECT_TRUE(h.tile(2, 2)->chip->lockPowerup);
    ASSERT_TRUE(h.RunUntilSettled());
    EXPECT_FALSE(board.AnyPowerupOnBoard());
    EXPECT_EQ(h.game().stats_firedSuperAnimals, 3) << "a spent special is not set off again "
                                                      "by its own runners";
}

// A special in a chain or under jelly outlives its own blast, locked: it is spent, and the
// bonus phase that fires the board until no special is left must not wait for it for ever.
TEST(BoardServicesTest, ASpecialThatOutlivedItsOwnBlastIsSpent) {
    for (const char* special : {"B3/c1", "B3/j31", "H3/c2"}) {
        SCOPED_TRACE(special);
        BoardHarness h;
        h.Load(std::string("1 4 1 6\n4 ") + special + " 5 6\n" + kMoveRows);
        BoardController& board = h.board();
        for (int fireAll = 0; fireAll < 4; ++fireAll) {
            board.ActivateAllPowerups();
            ASSERT_TRUE(h.RunUntilSettled());
        }
        EXPECT_EQ(h.game().stats_firedSuperAnimals, 1) << h.Board();
        EXPECT_FALSE(board.AnyPowerupOnBoard()) << h.Board();
        const size_t runners = board.destroyers.size();
        board.ActivateAllPowerups();
        EXPECT_EQ(board.destroyers.size(), runners) << "nothing left to fire";
    }
}

TEST(BoardServicesTest, APlainChipBecomesTheSpecialOfItsColourWithItsMarks) {
    struct Case {
        const char* chip;
        int pwp;
        const char* after;
    };
    const Case cases[] = {
        {"3", 1, "H3"},       {"3", 2, "V3"},  {"3", 3, "B3"},      {"7", 1, "H7"},
        {"7", 2, "V7"},       {"7", 3, "B7"},  {"3m", 3, "B3m"},    {"3t", 2, "V3t5"},
        {"3/c1", 1, "H3/c1"}, {"B2", 1, "B2"}, {"R", 2, "R"},       {"F", 1, "F"},
        {"C", 1, "C"},        {"b1", 3, "b1"}, {"_/i1", 1, "_/i1"}, {"3", 0, "3"},
        {"3", 4, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chip) + " with " + std::to_string(c.pwp));
        BoardHarness h;
        h.Load(std::string("1 2 1 6\n4 ") + c.chip + " 5 6\n" + kMoveRows);
        if (Chip* chip = h.tile(1, 1)->chip.get(); chip != nullptr && chip->isThief) {
            chip->thiefCounter = 5;
        }
        h.board().MakePowerupOnChip(1, 1, c.pwp);
        EXPECT_EQ(h.Cell(1, 1), c.after);
        if (const Chip* chip = h.tile(1, 1)->chip.get()) {
            EXPECT_FALSE(chip->IsMoveing());
        }
    }
    BoardHarness h;
    h.Load("1 . 1\n. . .\n. . .\n");
    const std::string before = h.Board();
    h.board().MakePowerupOnChip(0, 1, 1);  // a hole
    h.board().MakePowerupOnChip(-1, 0, 1);
    EXPECT_EQ(h.Board(), before);
}

TEST(BoardServicesTest, ARandomPowerupIsALinerOrABombOfTheSameColour) {
    BoardHarness h;
    h.Load("1 2 1 2\n3 4 3 4\n5 6 5 6\n2 1 2 1\n");
    std::set<int> kinds;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const int before = h.tile(r, c)->chip->id;
            h.board().ChangeChipToRandomPowerup(r, c);
            const int after = h.tile(r, c)->chip->id;
            EXPECT_EQ(after % 100, before);
            kinds.insert(after / 100);
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3}));
}

// Of the board below only (1, 1) and (2, 2) are free plain cells; a reshuffle can only
// trade their chips.
constexpr const char* kFewFreeCells = R"(
H1/c1 2/c1 1/i1
4/s1 5     4/j41
2/v  2/M   7
)";

TEST(BoardServicesTest, OnlyAFreePlainCellTakesAPowerup) {
    BoardHarness h;
    h.Load(kFewFreeCells);
    BoardController& board = h.board();
    for (int r = -1; r <= 3; ++r) {
        for (int c = -1; c <= 3; ++c) {
            const bool free = (r == 1 && c == 1) || (r == 2 && c == 2);
            EXPECT_EQ(board.CanSetPowerupOnTile(r, c), free) << r << ", " << c;
        }
    }
    const std::optional<TilePosition> other = board.GetRandomTileWithNoPowerup(1, 1);
    ASSERT_TRUE(other.has_value());
    const engine::Vector3 at = h.tile(2, 2)->GetPosition();
    EXPECT_EQ(*other, TilePosition(2, 2, at.x, at.y, at.z, 0));
}

TEST(BoardServicesTest, NoRandomTileWhenTheOnlyFreeCellIsLeftOut) {
    BoardHarness h;
    h.Load("B1 H1\n4 2/c1\n");
    EXPECT_EQ(h.board().GetRandomTileWithNoPowerup(1, 0), std::nullopt);
    EXPECT_TRUE(h.board().GetRandomTileWithNoPowerup(0, 0).has_value());
}

TEST(BoardServicesTest, FinisherCellsAreFreePlainCellsWithKindsInTurn) {
    BoardHarness h;
    h.Load("1 2 1 2\n3 H4 3/c1 4\n5 6 5 6\n2 1 R 1\n");
    const std::vector<std::optional<TilePosition>> cells = h.board().GetTilesForFinisher(7);
    ASSERT_EQ(cells.size(), 7u);
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < cells.size(); ++i) {
        ASSERT_TRUE(cells[i].has_value()) << i;
        const TilePosition& cell = *cells[i];
        EXPECT_TRUE(h.board().CanSetPowerupOnTile(cell.r, cell.c)) << cell.r << ", " << cell.c;
        EXPECT_EQ(cell.position, h.tile(cell.r, cell.c)->GetPosition());
        EXPECT_TRUE(seen.insert({cell.r, cell.c}).second) << "a cell given twice";
        if (i > 0) {
            EXPECT_EQ(cell.param, cells[i - 1]->param % 3 + 1);
        }
    }
    EXPECT_TRUE(h.board().GetTilesForFinisher(0).empty());
}

TEST(BoardServicesTest, WithoutFreeCellsEveryFinisherEntryIsNoneAfterFiftyDraws) {
    BoardHarness h;
    h.Load("H1 2/c1\nR 4/i1\n");
    engine::Random expected = h.engine().random();
    const std::vector<std::optional<TilePosition>> cells = h.board().GetTilesForFinisher(5);
    EXPECT_EQ(cells, std::vector<std::optional<TilePosition>>(5));
    expected.Range(1, 4);  // the starting kind
    for (int draw = 0; draw < 5 * 50 * 2; ++draw) {
        expected.Range(0, 2);
    }
    EXPECT_EQ(h.engine().random().Range(0, 1 << 30), expected.Range(0, 1 << 30));
}

// An 8 x 8 board with four holes (60 tiles), two liners, a bomb and a rainbow, five colours,
// six moves left. By hand, in single precision:
//   n = 8, N = 64, specials S = 8 + 8 + 9 + 64 / 3 = 46.333334, T = 60
//   m3 = 2, base = 2 x 9 + 4 x 8 + S = 96.333334, cov = 60 / 64 = 0.9375, n / 9 = 0.888889
//   colour factor 1 - 5 x 0.025 = 0.875, with bushes 0.825; k = 0.25, controlled 0.1875
//   plain, k 0.25:       90.3125 + 0.875 x 0.888889 x 0.9375 x 24.083334 = 107.873264
//   bushes:              90.3125 + 0.825 x 20.069445 = 106.869792
//   controlled, k .1875: 90.3125 + 0.875 x 0.888889 x 0.9375 x 18.0625  = 103.483073
//   both:                90.3125 + 0.825 x 15.052083 = 102.730469
// points = total x 250 truncated; each listed colour gets total / 5 (bushes: / 6);
// specials = 2 x (6 + 3), rainbows 1.
constexpr const char* kSkippedBoard = R"(
chips: 1 2 3 5 6
. 1 2 3 5 6 1 .
1 2 3 5 6 1 2 3
2 3 H5 6 1 2 3 5
3 5 6 1 V2 3 5 6
5 6 1 2 3 B5 6 1
6 1 2 3 R 6 1 2
1 2 3 5 6 1 2 3
. 3 5 6 1 2 3 .
)";

TEST(BoardServicesTest, ASkippedFinisherIsEstimatedFromTheBoard) {
    struct Case {
        bool bush;
        bool controlled;
        int points;
        int perColour;
    };
    const Case cases[] = {
        {false, false, 26968, 21},
        {true, false, 26717, 17},
        {false, true, 25870, 20},
        {true, true, 25682, 17},
    };
    BoardHarness h;
    h.Load(kSkippedBoard);
    BoardController& board = h.board();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bush ? "bushes" : "no bushes") +
                     (c.controlled ? ", controlled creators" : ""));
        board.generateBush = c.bush;
        board.controlledCreators = c.controlled;
        const int p = c.perColour;
        EXPECT_EQ(board.CalculatePointsAfterSkipFinisher(6),
                  (BoardController::SkippedFinisher{c.points, 18, 1, {p, p, p, 0, p, p}}));
    }
}

TEST(BoardServicesTest, NoMovesAndNoSpecialsGiveNothingForASkippedFinisher) {
    BoardHarness h;
    h.Load("chips: 1 2 3\n1 2 3\n2 3 1\n3 1 2\n");
    EXPECT_EQ(h.board().CalculatePointsAfterSkipFinisher(0), BoardController::SkippedFinisher{});
}

TEST(BoardServicesTest, TheCoinIsFoundInWorldSpaceEvenUnderABox) {
    BoardHarness h;
    h.Load("1 2 1\n4 5 4\n2 1 2\n");
    EXPECT_EQ(h.board().GetCoinPosition(), engine::Vector3());

    BoardHarness coin;
    coin.Load("1 2 1\n4 5 C/i1\n2 1 C\n");
    coin.board().transform().SetLocalPosition({3.0f, -2.0f, 0.0f});
    coin.board().transform().SetLocalScale(0.5f);
    EXPECT_EQ(coin.board().GetCoinPosition().xy(), coin.CellWorld(1, 2));
}

TEST(BoardServicesTest, APointOnABorderBelongsToTheTileFirstInRowOrder) {
    BoardHarness h;
    h.Load("1 2 1 2\n3 4 3 .\n5 6 5 6\n2 1 2 1\n");
    struct Case {
        float x, y;
        int r, c;  // -1: none
    };
    // Cell (r, c) of the 4 x 4 board is centred on (c - 1.5, 1.5 - r).
    const Case cases[] = {
        {-1.5f, 1.5f, 0, 0},    // a centre
        {-1.0f, 1.5f, 0, 0},    // between (0, 0) and (0, 1)
        {-1.0f, 1.0f, 0, 0},    // the corner of four tiles
        {-0.5f, 1.0f, 0, 1},    // between (0, 1) and (1, 1)
        {1.5f, 0.5f, -1, -1},   // in the hole
        {1.5f, 0.0f, 2, 3},     // between the hole and (2, 3)
        {2.0f, 1.5f, 0, 3},     // the board's right edge
        {2.01f, 1.5f, -1, -1},  // off the board
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const Tile* tile = h.board().GetTileInDim(c.x, c.y);
        EXPECT_EQ(tile, c.r < 0 ? nullptr : h.tile(c.r, c.c));
    }
}

TEST(BoardServicesTest, GreenTilesAreCounted) {
    BoardHarness h;
    h.Load("1/e 2 1/e\n4 5/e .\n. . .\n");
    EXPECT_EQ(h.board().GetGreenTilesCount(), 3);
}

}  // namespace
