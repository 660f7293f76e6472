/*
 * Loads small boards from text and checks which frame pieces the board controller has put around
 * their cells. Piece positions are turned back into row and column, so expectations can be written
 * per cell, with -1 and the board's size standing for the ring just outside it. In the layouts "_"
 * is a cell of the board and "." a hole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "board/BoardController.h"
#include "engine/core/GameObject.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;
using Pieces = std::multimap<std::pair<int, int>, std::string>;  // cell → piece

// Undoes the centring of the board on its origin, with y pointing up and rows counting down. On a
// 3 by 3 board half is 1.5, so a piece at x -2, y 2 belongs to row -1, column -1. The casts cut
// towards zero, so this relies on pieces standing at cell centres.
Pieces FramePieces(const BoardHarness& h) {
    const BoardController& board = h.board();
    const float half = static_cast<float>(board.Dim()) / 2.0f;
    Pieces pieces;
    for (const auto& piece : board.frameElements) {
        const engine::Vector3 at = piece->transform().localPosition();
        EXPECT_EQ(at.z, 3.0f);
        pieces.emplace(
            std::pair{static_cast<int>(half - at.y - 0.5f), static_cast<int>(at.x + half - 0.5f)},
            piece->name());
    }
    return pieces;
}

// Sorted by name, so the order in which the controller made the pieces does not matter; a cell
// without pieces gives an empty list.
std::vector<std::string> At(const Pieces& pieces, int r, int c) {
    std::vector<std::string> names;
    auto [first, last] = pieces.equal_range({r, c});
    for (auto it = first; it != last; ++it) {
        names.push_back(it->second);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(BoardFrameTest, AHoleInsideTheBoardIsFramedFromAllSides) {
    BoardHarness h;
    h.Load("_ _ _\n_ . _\n_ _ _");
    const Pieces pieces = FramePieces(h);
    EXPECT_EQ(At(pieces, 1, 1),
              (std::vector<std::string>{"corner_in_down_left", "corner_in_down_right",
                                        "corner_in_up_left", "corner_in_up_right", "down_cut_both",
                                        "left_cut_both", "right_cut_both", "up_cut_both"}));
    // The outer border: full edges and the four outer corners only.
    EXPECT_EQ(At(pieces, -1, -1), std::vector<std::string>{"corner_out_up_left"});
    EXPECT_EQ(At(pieces, -1, 1), std::vector<std::string>{"up_full"});
    EXPECT_EQ(At(pieces, 3, 3), std::vector<std::string>{"corner_out_down_right"});
    // Eight pieces in the hole, three edges on each of the four sides, and four outer corners: 24,
    // so nothing else may have been added.
    EXPECT_EQ(pieces.size(), 8u + 12u + 4u);
}

// The corner of cell 1, 1 is drawn in cell 0, 0, and needs the cells above, to the left and
// diagonally between them to be open. The second board fills just the diagonal one.
TEST(BoardFrameTest, OuterCornersNeedAllThreeNeighboursOpen) {
    BoardHarness open;
    open.Load(". . .\n. _ _\n. _ _");
    EXPECT_EQ(At(FramePieces(open), 0, 0), (std::vector<std::string>{"corner_out_up_left"}));

    BoardHarness diagonal;
    diagonal.Load("_ . .\n. _ _\n. _ _");
    const std::vector<std::string> at = At(FramePieces(diagonal), 0, 0);
    // Looks for this one name alone, as other pieces may rightly stand in the cell.
    EXPECT_EQ(std::count(at.begin(), at.end(), "corner_out_up_left"), 0);
}

}  // namespace
