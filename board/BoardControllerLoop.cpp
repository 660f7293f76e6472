// The board's frame: advance what moves, then resolve in a fixed order and stop at the first
// step that still has work; a board that gets through every step is settled.
#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/ChipDestroyer.h"
#include "board/Tile.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"

void BoardController::Update() {
    if (grid.empty()) {
        return;  // no level laid out yet
    }
    UpdatePointerOver();
    ResolveFrame();
}

// Busy is set first and every early return leaves it set, except for a finished level whose
// finisher was skipped. Otherwise only a frame that passes all the steps frees the board.
void BoardController::ResolveFrame() {
    busy = true;
    UpdateTip();
    UpdateDestroyers();
    UpdateTiles();
    // The tests stop at the first true one, so a hand powerup's timer advances only while no
    // destroyer, monster attack or ivy growth is running.
    if (AnyDestroyersActive() || MonsterAtackInProgress() || AnyGrassMakerActive() ||
        UpdateHandPowerups()) {
        return;
    }
    CheckEmptyTiles();
    if (AnyChipIsBusy() || CheckPowerupsSwap()) {
        return;
    }
    GameController* game = Game();
    if (game != nullptr && game->IsLevelFinishedAndFinisherSkiped()) {
        busy = false;
        return;
    }
    // Cleared before CheckMatches, which sets it to the number of marked cells it handled; the
    // steps below depend on that count.
    matches = 0;
    CheckMatches();
    if (CheckSwapResult()) {
        return;
    }
    CheckFruitsCatchers();
    CheckCoinsCatchers();
    if (matches > 0) {
        CheckPowerupsGain();
        CreateCaptionsAndGreenTiles();
    }
    // The swapped cells are forgotten only now, because the captions above are placed on them.
    // Later matches of the cascade then find no swapped cell.
    sr1 = sr2 = sc1 = sc2 = -1;
    if (matches > 0) {
        return;  // the cascade goes on next frame
    }
    // A collected coin is on its way out like a fruit: the board is not settled under it.
    if (fruitsDrop > 0 || coinsDrop_ > 0 || CheckHandPowerupsActivation() ||
        CheckThiefsCounters() || CheckMonster() || CheckGrassExpansion() || CheckNoMoves()) {
        return;
    }
    busy = false;
    if (game != nullptr && !game->IsLevelFinished() && game->IsLevelStarted()) {
        CheckGlobalCaption();
        CheckSwap();
    }
}

void BoardController::UpdateTip() {
    if (!tipShowed || !engine().input().worldPointerHeld()) {
        return;
    }
    // While a window is open, a press leaves the hint in place.
    if (GameController* game = Game(); game != nullptr && game->AnyWindowActive()) {
        return;
    }
    if (engine::GameObject* arrow = tip.get()) {
        for (const VectorGeneric2<int>& cell : tipTab) {
            if (Tile* tile = TileAt(cell.x, cell.y);
                tile != nullptr && tile->chip && tile->chip->id <= 6) {
                tile->chip->StopSkeletonAnimationJump();
            }
        }
        engine().Destroy(arrow);
        tip = nullptr;
    }
    // Cleared even when no arrow exists, so a hint whose arrow could not be made still ends.
    tipShowed = false;
}

void BoardController::UpdateDestroyers() {
    // Last to first; runners added during the pass wait for the next frame.
    for (size_t i = destroyers.size(); i-- > 0;) {
        destroyers[i]->Update();
        if (destroyers[i]->destroyed) {
            // Erasing shifts only the runners after this one, which the backward pass has already
            // dealt with, so none is skipped.
            destroyers.erase(destroyers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void BoardController::UpdateTiles() {
    for (int r = boardDim - 1; r >= 0; --r) {
        for (int c = boardDim - 1; c >= 0; --c) {
            if (Tile* tile = grid(r, c)) {
                tile->Update();
            }
        }
    }
}

bool BoardController::AnyDestroyersActive() const {
    for (const auto& runner : destroyers) {
        // A runner that is no longer active stops holding the board, though it stays in the list
        // and is updated until it is marked destroyed.
        if (runner->active) {
            return true;
        }
    }
    return false;
}

bool BoardController::AnyChipIsBusy() const {
    for (const Tile* tile : grid) {
        if (tile != nullptr && tile->chip && tile->chip->IsBusy()) {
            return true;
        }
    }
    return false;
}

// The flags set here are not acted on at once: ResolveFrame reaches their checks only when the
// cascade is over, so ivy and thieves take their turn once for a move.
void BoardController::ConsumeMove() {
    if (GameController* game = Game()) {
        game->DecraseMoves(true);
    }
    DecraseMonsterMoves();
    DecraseThiefsMoves();
    // A new fruit is allowed only while caught ones are still to be replaced.
    if (newFruitsToGenerate > 0) {
        canGenerateNewFruit = true;
    }
    CheckThiefGeneration();
    needCheckNoMoves = true;
    needCheckGrasses = true;
    needCheckThiefsCounters = true;
}

bool BoardController::CheckSwapResult() {
    // A swap that made no match is undone and costs no move. Returning true ends the frame, so the
    // chips can travel back.
    if (matches == 0 && swapingTile1 != nullptr) {
        SwapTiles(*swapingTile1, *swapingTile2);
        swapingTile1 = swapingTile2 = nullptr;
        sr1 = sr2 = sc1 = sc2 = -1;
        if (SoundManager* sound = SoundManager::instance()) {
            sound->PlaySound(sound->badMove, false);
        }
        ++forceTipAfterBadMovesCounter;
        // Only the second bad swap in a row shortens the wait for the hint; a third does not ask
        // again. Any destroyed chip sets the count back to zero.
        if (forceTipAfterBadMovesCounter == 2) {
            if (GameController* game = Game()) {
                game->ShortMoveTipTime();
            }
        }
        return true;
    }
    // The swap pointers are cleared just below, so later matches of the same cascade do not pay
    // for another move.
    if (matches > 0 && swapingTile1 != nullptr) {
        ConsumeMove();
    }
    swapingTile1 = swapingTile2 = nullptr;
    return false;
}

void BoardController::CheckGlobalCaption() {
    GameController* game = Game();
    if (game != nullptr && destroyedChips >= Constans::captionChipsCount &&
        !game->IsAllObjectivesAchieved() && !lockNextGlobalCaption && game->TutorialAllTipsDone() &&
        !game->shuldCheckBoostersOnStartup) {
        game->GenerateCaption();
    }
    // Both are reset whether or not a caption was shown. The count thus covers one whole cascade,
    // and the lock holds back one caption only.
    destroyedChips = 0;
    lockNextGlobalCaption = false;
}

void BoardController::IncreaseDestroyedChips() {
    forceTipAfterBadMovesCounter = 0;
    ++destroyedChips;
    if (GameController* game = Game()) {
        game->LongMoveTipTime();
    }
}
