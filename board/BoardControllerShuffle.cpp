// The reshuffle: chips change places one pair a frame, each pair chosen so that no new line
// appears, and fly there on their shuffle arcs. It runs as the hand powerup number 2 on the
// hand-powerup step timer, whether the board started it for want of a move, the player used
// the shuffler or the tornado struck.
#include <algorithm>

#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "board/powerups/HandPowerups.h"
#include "common/Library.h"

namespace {

constexpr int kFirstStepMs = 100;
constexpr int kDrawsPerStep = 100;
// Hedgehogs keep their cells, as do bushes, fruits and coins (ids above this).
constexpr int kHedgehogColour = 7;
constexpr int kLastShuffledId = 450;

}  // namespace

void BoardController::Shuffle() {
    handPowerupId = HandPowerups::kShuffler;
    handPowerupPer = 0.0f;
    handPowerupDPer = 1.0f;
    PrepareShuffler();
}

void BoardController::PrepareShuffler() {
    handPowerupSpeed = Library::TimeToPerStep(kFirstStepMs, 60.0f);
    handPowerupPositions.clear();
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            const Tile* tile = grid(r, c);
            // Covered and chained chips stay where they are.
            if (tile == nullptr || !tile->chip || !tile->CanMoveChip()) {
                continue;
            }
            const int id = tile->chip->id;
            if (id <= kLastShuffledId && id % 100 != kHedgehogColour) {
                handPowerupPositions.emplace_back(r, c);
            }
        }
    }
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->pwpShuffler, true);
    }
}

void BoardController::UseShuffler() {
    if (handPowerupPositions.size() < 2) {
        return;
    }
    const VectorGeneric2<int> a = *Library::RandFromList(handPowerupPositions);
    handPowerupPositions.erase(
        std::find(handPowerupPositions.begin(), handPowerupPositions.end(), a));
    for (int draw = 0; draw < kDrawsPerStep; ++draw) {
        // The partner stays in the list: it may change places again later.
        const VectorGeneric2<int> b = *Library::RandFromList(handPowerupPositions);
        if (!WillBeMatchWhenSwapThisTiles(a, b)) {
            SwapTilesShuffle(*grid(a.x, a.y), *grid(b.x, b.y));
            return;
        }
    }
    // Every partner drawn would have made a line: this chip keeps its cell.
}

bool BoardController::WillBeMatchWhenSwapThisTiles(VectorGeneric2<int> a, VectorGeneric2<int> b) {
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            const Tile* tile = grid(r, c);
            shufflerGrid(r, c) =
                tile != nullptr && tile->chip && tile->CanMatchChip() ? tile->chip->id : 0;
        }
    }
    std::swap(shufflerGrid(a.x, a.y), shufflerGrid(b.x, b.y));
    return CheckShufflerMatchInPosition(a.x, a.y) || CheckShufflerMatchInPosition(b.x, b.y);
}

bool BoardController::CheckShufflerMatchInPosition(int r, int c) const {
    // Three of a kind anywhere in the five cells around the swapped one count as a line,
    // whether they touch or not: the shuffle stays well clear of lines.
    const int id = shufflerGrid(r, c);
    const int last = boardDim - 1;
    int inColumn = 0;
    for (int rr = std::max(0, r - 2); rr <= std::min(last, r + 2); ++rr) {
        inColumn += Chip::ChipsMatches(shufflerGrid(rr, c), id) ? 1 : 0;
    }
    if (inColumn > 2) {
        return true;
    }
    int inRow = 0;
    for (int cc = std::max(0, c - 2); cc <= std::min(last, c + 2); ++cc) {
        inRow += Chip::ChipsMatches(shufflerGrid(r, cc), id) ? 1 : 0;
    }
    return inRow > 2;
}
