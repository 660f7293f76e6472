/*
 * Gathers the level's state into a plain value that a button can test, read anew from the
 * controller and board singletons on each call. Each tutorial hook, when set, replaces its own
 * controller query independently.
 */
#include "level/buttons/LevelPressGate.h"

#include "board/BoardController.h"
#include "level/GameController.h"

LevelPressGate::TutorialView LevelPressGate::tutorialView;

LevelPressGate LevelPressGate::Now() {
    LevelPressGate gate;
    const GameController* game = GameController::instance();
    // The default gate has levelStarted false, which is enough to refuse a press.
    if (game == nullptr) {
        return gate;
    }
    gate.levelStarted = game->IsLevelStarted();
    gate.levelFinished = game->IsLevelFinished();
    gate.windowOpen = game->AnyWindowActive();
    gate.tipShown = tutorialView.tipShown ? tutorialView.tipShown() : game->TutorialAnyTipActive();
    const BoardController* board = BoardController::instance();
    // Without a board, nothing counts as busy.
    gate.boardBusy = board != nullptr && board->busy;
    return gate;
}

bool LevelPressGate::PowerupLocked(int powerupId) {
    if (tutorialView.powerupLocked) {
        return tutorialView.powerupLocked(powerupId);
    }
    const GameController* game = GameController::instance();
    return game != nullptr && game->TutorialLockPowerup(powerupId);
}
