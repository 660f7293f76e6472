/*
 * Waits out a delay, then in a single frame destroys the chip at a fixed point, shows its points
 * and calls back.
 */
#include "board/SilentRainbowChipDestroyer.h"

#include "board/BoardController.h"
#include "board/Tile.h"
#include "level/GameController.h"

SilentRainbowChipDestroyer::SilentRainbowChipDestroyer(BoardController& board, float px, float py,
                                                       int delayMs, int pointsValue, Callback onEnd)
    : ChipDestroyer(board), callback(std::move(onEnd)), delay(delayMs), points(pointsValue) {
    x = px;
    y = py;
}

void SilentRainbowChipDestroyer::Update() {
    if (destroyed) {
        return;
    }
    StepTimer(0, delay);
    if (per[0] < 1.0f) {
        return;
    }
    Tile* tile = board_.GetTileInDim(x, y);
    // DestroyChip reports and counts the chip, so one already on its way out is not taken again.
    if (tile != nullptr && tile->chip && !tile->chip->IsDestroing()) {
        tile->DestroyChip();
        tile->DestroyGoo();
        if (points > 0) {
            if (GameController* game = GameController::instance()) {
                game->GeneratePointsCaption(points, tile->GetPosition(), 401);
            }
        }
    }
    // This runs even when no chip was left to remove, so the one waiting for the end still hears
    // of it.
    if (callback) {
        callback();
    }
    destroyed = true;
    active = false;
}
