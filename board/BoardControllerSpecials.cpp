// Special chips made from the marked lines: a rainbow for five in a line, a bomb for an L or
// T junction, a liner for four in a line. Each shape consumes its cells at once, so later
// cells and later passes no longer see them.
#include <memory>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"

namespace {

// Turns runs of equal positive values in tempTable into special chips on the board.
// CheckPowerupsGain drives it: three finders scan the table for shapes, write the id of each
// special into powerupTable and zero the cells they used, then PlaceSpecials swaps the chips on
// the marked tiles. Because the finders share tempTable, their order decides which special a shape
// yields. The table must be filled before the call, and the liner pass also reads the two swapped
// cells from sr1, sc1, sr2 and sc2.
struct Offset {
    int dr, dc;
};

}  // namespace

// Each cell is tried as the middle of five, along the row first and then the column. A run in
// columns 2 to 6 is found at column 4, which gets the 401. In a run over columns 0 to 5 the middle
// is column 2, and column 5 keeps its value for the later passes.
void BoardController::FindRainbows() {
    const int dim = boardDim;
    auto holds = [this](int r, int c, int v) { return Inside(r, c) && tempTable(r, c) == v; };
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            const int v = tempTable(r, c);
            if (v <= 0) {
                continue;
            }
            if (c >= 2 && c <= dim - 3 && holds(r, c - 2, v) && holds(r, c - 1, v) &&
                holds(r, c + 1, v) && holds(r, c + 2, v)) {
                powerupTable(r, c) = 401;
                for (int k = -2; k <= 2; ++k) {
                    tempTable(r, c + k) = 0;
                }
            } else if (r >= 2 && r <= dim - 3 && holds(r - 2, c, v) && holds(r - 1, c, v) &&
                       holds(r + 1, c, v) && holds(r + 2, c, v)) {
                powerupTable(r, c) = 401;
                for (int k = -2; k <= 2; ++k) {
                    tempTable(r + k, c) = 0;
                }
            }
        }
    }
}

void BoardController::FindBombs() {
    const int dim = boardDim;
    struct Shape {
        Offset arms[4];
        // Guards the unchecked table reads below: it must hold only where all four arms lie inside
        // the board.
        bool (*applies)(int r, int c, int dim);
    };
    // The first four shapes are corners with two arms of two cells, the last four are junctions
    // with one arm of two and a cell on either side. The first that fits wins, and the arms leave
    // out the centre cell.
    static const Shape kShapes[8] = {
        {{{0, -2}, {0, -1}, {-2, 0}, {-1, 0}}, [](int r, int c, int) { return r >= 2 && c >= 2; }},
        {{{0, 2}, {0, 1}, {-2, 0}, {-1, 0}},
         [](int r, int c, int d) { return r >= 2 && c <= d - 3; }},
        {{{0, -2}, {0, -1}, {2, 0}, {1, 0}},
         [](int r, int c, int d) { return c >= 2 && r <= d - 3; }},
        {{{0, 2}, {0, 1}, {2, 0}, {1, 0}},
         [](int r, int c, int d) { return r <= d - 3 && c <= d - 3; }},
        {{{0, 2}, {0, 1}, {1, 0}, {-1, 0}},
         [](int r, int c, int d) { return r >= 1 && r <= d - 2 && c <= d - 3; }},
        {{{0, -2}, {0, -1}, {1, 0}, {-1, 0}},
         [](int r, int c, int d) { return r >= 1 && r <= d - 2 && c >= 2; }},
        {{{0, -1}, {0, 1}, {2, 0}, {1, 0}},
         [](int r, int c, int d) { return c >= 1 && c <= d - 2 && r <= d - 3; }},
        {{{0, -1}, {0, 1}, {-2, 0}, {-1, 0}},
         [](int r, int c, int d) { return c >= 1 && c <= d - 2 && r >= 2; }},
    };
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            const int v = tempTable(r, c);
            if (v <= 0) {
                continue;
            }
            for (const Shape& shape : kShapes) {
                if (!shape.applies(r, c, dim)) {
                    continue;
                }
                bool all = true;
                for (const Offset& arm : shape.arms) {
                    all = all && tempTable(r + arm.dr, c + arm.dc) == v;
                }
                if (!all) {
                    continue;
                }
                // The special goes to the junction and keeps the colour in its last digits, so
                // colour 4 gives 304.
                powerupTable(r, c) = 300 + v;
                tempTable(r, c) = 0;
                for (const Offset& arm : shape.arms) {
                    tempTable(r + arm.dr, c + arm.dc) = 0;
                }
                break;
            }
        }
    }
}

// Scanning from the top left means the cell reached is the first of its four, so only cells to the
// right and below are compared. A row of four is preferred to a column of four from the same cell.
void BoardController::FindLiners() {
    const int dim = boardDim;
    engine::Random& random = engine().random();
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            const int v = tempTable(r, c);
            if (v <= 0) {
                continue;
            }
            // The bound keeps the reads on the board: with dim 9 the last start is column 5, which
            // reads up to column 8.
            const bool horizontal = c <= dim - 4 && tempTable(r, c + 1) == v &&
                                    tempTable(r, c + 2) == v && tempTable(r, c + 3) == v;
            const bool vertical = !horizontal && r <= dim - 4 && tempTable(r + 1, c) == v &&
                                  tempTable(r + 2, c) == v && tempTable(r + 3, c) == v;
            if (!horizontal && !vertical) {
                continue;
            }
            // Both draws are made even when the swap decides where the liner goes.
            const int k = random.Range(1, 3);
            // The offset is 1 or 2, so without a swap the liner lands on one of the two middle
            // cells. A row run starting at column 3 with offset 2 puts it at column 5.
            const int o = random.Range(1, 3);
            int at = (horizontal ? c : r) + o;
            bool bySwap = false;
            auto inFour = [&](int sr, int sc) {
                return horizontal ? (sr == r && sc >= c && sc <= c + 3)
                                  : (sc == c && sr >= r && sr <= r + 3);
            };
            if (inFour(sr1, sc1)) {
                at = horizontal ? sc1 : sr1;
                bySwap = true;
            }
            // Tested second, so this cell wins when both swapped cells lie within the four.
            if (inFour(sr2, sc2)) {
                at = horizontal ? sc2 : sr2;
                bySwap = true;
            }
            // A vertical swap leaves a vertical liner, a horizontal swap a horizontal one.
            const int kind = !bySwap ? k * 100 : (sc1 == sc2 ? 200 : 100);
            if (horizontal) {
                // The hundreds give the kind and the rest the colour: kind 200 with colour 5 is
                // stored as 205.
                powerupTable(r, at) = kind + v;
                for (int step = 0; step < 4; ++step) {
                    tempTable(r, c + step) = 0;
                }
            } else {
                powerupTable(at, c) = kind + v;
                for (int step = 0; step < 4; ++step) {
                    tempTable(r + step, c) = 0;
                }
            }
        }
    }
}

// Runs after all finders, when powerupTable holds the final choice for each cell. Zero entries and
// holes are passed over.
void BoardController::PlaceSpecials() {
    const int dim = boardDim;
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            const int id = powerupTable(r, c);
            Tile* tile = grid(r, c);
            if (id <= 0 || tile == nullptr) {
                continue;
            }
            // A mushroom keeps its mark on the special it leaves; a thief does not.
            const bool mushroom = tile->chip && tile->chip->isMushroom;
            // The mushroom flag has to be read before this, because it belongs to the chip being
            // destroyed. The new chip is then set without a move, at the tile's own position.
            tile->DestroyChipImmediately();
            tile->SetChip(
                std::make_unique<Chip>(*this, id, tile->x(), tile->y(), mushroom, false, 0),
                Chip::NO_MOVE, DIRECTION::DOWN);
        }
    }
}

// The table is cleared first, or marks from an earlier call would be placed again. The largest
// shapes go first: five in a row with two more cells below its middle also fits a bomb, and an L
// with an arm of four also fits a liner, so a later finder run earlier would take cells the better
// special needs.
void BoardController::CheckPowerupsGain() {
    powerupTable.Fill(0);
    FindRainbows();
    FindBombs();
    FindLiners();
    PlaceSpecials();
}
