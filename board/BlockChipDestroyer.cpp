/*
 * Shows a blast's picture and steps three timers side by side from its frame update: the first
 * sets off the hits, the second clears active, the third destroys the objects.
 */
#include "board/BlockChipDestroyer.h"

#include "board/BoardController.h"
#include "board/Tile.h"

BlockChipDestroyer::BlockChipDestroyer(BoardController& board, float px, float py, int row,
                                       int column, bool paints)
    : ChipDestroyer(board) {
    MakePicture(board.blockDestroyerTemplate, {px, py, -55.0f});
    flag = true;
    r = row;
    c = column;
    greener = paints;
}

void BlockChipDestroyer::Update() {
    StepTimer(0, 300);
    StepTimer(1, 750);
    StepTimer(2, 1500);
    // Clearing flag below keeps later frames, with per[0] still full, from hitting the block
    // again.
    if (per[0] >= 1.0f && flag) {
        for (Tile* tile : board_.GetBlock(r, c)) {
            HitTile(*tile);
        }
        flag = false;
    }
    if (per[1] >= 1.0f) {
        active = false;
    }
    if (per[2] >= 1.0f && !destroyed) {
        destroyed = true;
        DestroyObjects();
    }
}
