// A rainbow swapped with a chip consumes the line that its partner lines up at its new cell,
// but the line still does what a line does: it spreads green tiles and leaves its special.
#include <memory>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"

namespace {

// The colour of every chip that could line up (specials by their colour, the rainbow and the
// pieces above it not at all), 0 elsewhere.
void FillMatchColours(const BoardController& board, Array2D<int32_t>& colours) {
    colours.Fill(0);
    const int dim = board.Dim();
    for (int r = 0; r < dim; ++r) {
        for (int c = 0; c < dim; ++c) {
            const Tile* tile = board.grid(r, c);
            if (tile != nullptr && tile->chip && tile->chip->id <= 400 && tile->CanMatchChip()) {
                colours(r, c) = tile->chip->id % 100;
            }
        }
    }
}

}  // namespace

void BoardController::CheckGreenTilesAfterRainbowSwap(int r, int c) {
    FillMatchColours(*this, tempTable6);
    tempTable7.Fill(0);
    const int v = tempTable6(r, c);
    if (v == 0) {
        return;
    }
    tempTable7(r, c) = 1;
    auto holds = [&](int rr, int cc) { return Inside(rr, cc) && tempTable6(rr, cc) == v; };
    // Up to two cells of the colour next to (r, c) in one direction.
    auto near = [&](int dr, int dc) {
        int count = 0;
        while (count < 2 && holds(r + dr * (count + 1), c + dc * (count + 1))) {
            ++count;
        }
        return count;
    };
    // The whole run of the colour through (r, c) along one axis.
    auto markRun = [&](int dr, int dc) {
        for (int sign : {-1, 1}) {
            for (int k = 1; holds(r + sign * dr * k, c + sign * dc * k); ++k) {
                tempTable7(r + sign * dr * k, c + sign * dc * k) = 1;
            }
        }
    };
    const bool row = near(0, -1) + near(0, 1) >= 2;
    if (row) {
        markRun(0, 1);
    }
    const bool column = near(-1, 0) + near(1, 0) >= 2;
    if (column) {
        markRun(1, 0);
    }
    if (!row && !column) {
        return;
    }
    bool anyGreen = false;
    for (int rr = 0; rr < boardDim; ++rr) {
        for (int cc = 0; cc < boardDim; ++cc) {
            anyGreen = anyGreen || (tempTable7(rr, cc) != 0 && grid(rr, cc)->greenTile);
        }
    }
    if (!anyGreen) {
        return;
    }
    for (int rr = 0; rr < boardDim; ++rr) {
        for (int cc = 0; cc < boardDim; ++cc) {
            if (Tile* tile = grid(rr, cc); tempTable7(rr, cc) != 0 && tile->gooLevel == 0) {
                tile->AddGreenTile();
            }
        }
    }
}

void BoardController::CheckPowerupsGainAfterRainbowSwap(int r, int c) {
    FillMatchColours(*this, tempTable5);
    Tile* tile = TileAt(r, c);
    const int v = tempTable5(r, c);
    // A partner that cannot line up has no line: the cells around it that cannot line up
    // either are no line of its "colour".
    if (tile == nullptr || v == 0) {
        return;
    }
    auto at = [&](int dr, int dc) {
        return Inside(r + dr, c + dc) && tempTable5(r + dr, c + dc) == v;
    };
    const bool L1 = at(0, -1), L2 = at(0, -2), R1 = at(0, 1), R2 = at(0, 2);
    const bool U1 = at(-1, 0), U2 = at(-2, 0), D1 = at(1, 0), D2 = at(2, 0);
    int made = 0;
    if ((L2 && L1 && R1 && R2) || (U2 && U1 && D1 && D2)) {
        made = 401;
    } else if (tile->chip->id > 100) {
        return;  // a special partner gains nothing short of five in a line
    } else if ((L2 && L1 && U2 && U1) || (R2 && R1 && U2 && U1) || (L2 && L1 && D2 && D1) ||
               (R2 && R1 && D2 && D1) || (R2 && R1 && U1 && D1) || (L2 && L1 && U1 && D1) ||
               (L1 && R1 && D2 && D1) || (L1 && R1 && U2 && U1)) {
        made = 300 + v;
    } else if ((L1 && R1 && R2) || (L2 && L1 && R1)) {
        made = 200 + v;
    } else if ((U1 && D1 && D2) || (U2 && U1 && D1)) {
        made = 100 + v;
    } else {
        return;
    }
    const bool mushroom = made != 401 && tile->chip->isMushroom;
    tile->DestroyChipImmediately();
    tile->SetChip(std::make_unique<Chip>(*this, made, tile->x(), tile->y(), mushroom, false, 0),
                  Chip::NO_MOVE, DIRECTION::DOWN);
}
