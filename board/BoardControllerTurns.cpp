// What acts on its own after the player's move: thieves, the monster and ivy. Each turn
// check keeps the board busy while it has work.
#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"

void BoardController::DecraseThiefsMoves() {
    for (Tile* tile : grid) {
        // A covered or chained thief waits until it is free.
        if (tile != nullptr && tile->chip && tile->chip->isThief && tile->CanMoveChip()) {
            tile->chip->DecraseThiefCounter();
        }
    }
}

void BoardController::CheckThiefGeneration() {
    if (!generateThiefs) {
        canGenerateNewThief = false;
        return;
    }
    int thieves = 0;
    for (const Tile* tile : grid) {
        if (tile != nullptr && tile->chip && tile->chip->isThief) {
            ++thieves;
        }
    }
    if (thieves >= thiefsMax) {
        canGenerateNewThief = false;
        thiefGenerationInterval = thiefsInterval;
    } else if (thiefGenerationInterval <= 0) {
        canGenerateNewThief = GenerationFires(true, thiefsPropability);
    } else {
        --thiefGenerationInterval;
        canGenerateNewThief = false;
    }
}

bool BoardController::CheckThiefsCounters() {
    if (!needCheckThiefsCounters) {
        return stolenMovesCounter > 0;
    }
    needCheckThiefsCounters = false;
    stolenMovesCounter = 0;
    // Ripe thieves send their tokens with the thief tokens' own piece of work; the turn still
    // takes its frame.
    return true;
}

void BoardController::DecraseMonsterMoves() {
    // The board monster comes with its own piece of work.
}

void BoardController::HitMonster() {
    // The board monster comes with its own piece of work.
}

bool BoardController::CheckMonster() {
    return false;
}

bool BoardController::CheckGrassExpansion() {
    if (!needCheckGrasses) {
        return false;
    }
    needCheckGrasses = false;
    // Ivy growth comes with its own piece of work.
    return false;
}
