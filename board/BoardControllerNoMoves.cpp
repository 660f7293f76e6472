// Whether the player still has a move once the board has settled after a move, and the
// automatic reshuffle of a board that has none.
#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "level/GameController.h"

namespace {

constexpr int kRainbow = 401;

// After this many reshuffles in a row the countdown to the end of the level shows.
constexpr int kFirstCountedReshuffle = 6;
// The countdown shows this minus the reshuffles in a row: 5 after the sixth, 1 after the tenth.
constexpr int kCountdownBase = 11;

struct Step {
    int dr = 0;
    int dc = 0;
};

// Right, left, down, up: the order in which a cell's moves are tried.
constexpr Step kMoveSteps[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

}  // namespace

void BoardController::FillMoveTables() {
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            const Tile* tile = grid(r, c);
            // A chip under a box, jelly, stone, ivy or the monster cannot line up; a chained
            // one can, it only cannot be moved.
            tempTable3(r, c) =
                tile != nullptr && tile->chip && tile->CanMatchChip() ? tile->chip->id : -1;
            tempTable4(r, c) = tile != nullptr && tile->chainLevel > 0 ? 1 : 0;
        }
    }
}

std::vector<BoardController::LineMove> BoardController::FindLineMoves() const {
    auto movable = [this](int r, int c) {
        return Inside(r, c) && tempTable3(r, c) > 0 && tempTable4(r, c) == 0;
    };
    std::vector<LineMove> found;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            if (!movable(r, c)) {
                continue;
            }
            const int id = tempTable3(r, c);
            auto lineUp = [this, id](int rr, int cc) {
                return Inside(rr, cc) && Chip::ChipsMatches(id, tempTable3(rr, cc));
            };
            for (const Step& d : kMoveSteps) {
                const int qr = r + d.dr;
                const int qc = c + d.dc;
                if (!movable(qr, qc)) {
                    continue;
                }
                // Across the move. The chip coming back from the target is its own move.
                const Step s{d.dc, d.dr};
                const bool beyond =
                    lineUp(qr + d.dr, qc + d.dc) && lineUp(qr + 2 * d.dr, qc + 2 * d.dc);
                const bool oneSide =
                    lineUp(qr - s.dr, qc - s.dc) && lineUp(qr - 2 * s.dr, qc - 2 * s.dc);
                const bool centred = lineUp(qr - s.dr, qc - s.dc) && lineUp(qr + s.dr, qc + s.dc);
                const bool otherSide =
                    lineUp(qr + s.dr, qc + s.dc) && lineUp(qr + 2 * s.dr, qc + 2 * s.dc);
                if (beyond || oneSide || centred || otherSide) {
                    found.push_back({r, c, qr, qc});
                }
            }
        }
    }
    return found;
}

bool BoardController::AnySpecialMove() const {
    auto free = [this](int r, int c) { return Inside(r, c) && tempTable4(r, c) == 0; };
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            if (!free(r, c)) {
                continue;
            }
            const int id = tempTable3(r, c);
            const bool rainbow = id == kRainbow;
            const bool special = Chip::IsSpecial(id);
            if (!rainbow && !special) {
                continue;
            }
            for (const Step& d : kMoveSteps) {
                const int nr = r + d.dr;
                const int nc = c + d.dc;
                if (!free(nr, nc)) {
                    continue;
                }
                const int other = tempTable3(nr, nc);
                // A rainbow takes any chip but a bush, fruit or coin along; two specials
                // set each other off.
                if (rainbow && other >= 1 && other <= 449) {
                    return true;
                }
                if (special && Chip::IsSpecial(other)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool BoardController::CheckNoMoves() {
    if (!needCheckNoMoves) {
        return false;
    }
    needCheckNoMoves = false;
    GameController* game = Game();
    if (ShuffledMoreThan10Times() || (game != nullptr && game->IsLevelFinished())) {
        return false;
    }
    const int inARow = noMovesCounter;
    noMovesCounter = 0;
    FillMoveTables();
    if (AnySpecialMove() || !FindLineMoves().empty()) {
        return false;
    }
    Shuffle();
    needCheckNoMoves = true;  // the reshuffled board is asked again
    noMovesCounter = inARow + 1;
    if (noMovesCounter >= kFirstCountedReshuffle && game != nullptr) {
        game->GenerateCounterCaption(kCountdownBase - noMovesCounter);
    }
    return true;
}
