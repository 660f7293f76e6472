/*
 * Flies like the plain rainbow bolt, but on arrival replaces the chip under it with a new one
 * whose id is built from the partner's. A tile without a chip, or with one already being
 * destroyed, is left alone.
 */
#include "board/RainbowChipPowerupCharger.h"

#include <memory>

#include "board/BoardController.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"

RainbowChipPowerupCharger::RainbowChipPowerupCharger(BoardController& board, float px, float py,
                                                     float x2, float y2, int delayMs, int kind,
                                                     bool paints)
    : RainbowChipDestroyer(board, px, py, x2, y2, delayMs, paints), id(kind) {}

void RainbowChipPowerupCharger::Arrive() {
    if (chipChanged) {
        return;
    }
    chipChanged = true;
    // Drawn before the tile is checked, so the number of draws does not depend on what lies there.
    const int f = board_.engine().random().Range(1, 3);
    Tile* tile = board_.GetTileInDim(x, y);
    if (tile == nullptr || !tile->chip || tile->chip->IsDestroing()) {
        return;
    }
    const bool mushroom = tile->chip->isMushroom;
    const int colour = id % 100;
    // The last two digits are the colour: 304 stays 304 whatever `f` is, while 104 with `f` at 2
    // becomes 204.
    const int kind = (id >= 300 && id <= 399) ? colour + 300 : colour + f * 100;
    tile->DestroyChipImmediately();
    tile->SetChip(std::make_unique<Chip>(board_, kind, tile->x(), tile->y(), mushroom, false, 0),
                  Chip::NO_MOVE, DIRECTION::DOWN);
    if (greener) {
        tile->AddGreenTile();
    }
}
