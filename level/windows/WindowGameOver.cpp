/*
 * Holds the player's life while the window of a lost level is up, then settles the loss and hands
 * over to the level-failed window. The unlimited-lives answer taken at opening is the one
 * ContinueClicked settles with, even if that time has since run out.
 */
#include "level/windows/WindowGameOver.h"

#include "app/lives/LivesTrade.h"
#include "level/GameController.h"
#include "level/ObjectRefs.h"
#include "level/windows/LevelLoss.h"

void WindowGameOver::OnEnable() {
    infinityLives = LevelLoss::HoldLife().infinityLives;
    engine::ui::Window::OnEnable();
}

void WindowGameOver::PlayOpeningSound() {
    LevelLoss::PlayOutOfMovesSound();
}

void WindowGameOver::ContinueClicked() {
    if (!isOpen()) {
        return;
    }
    const GameController* game = GameController::instance();
    LevelLoss::GiveUp(game != nullptr ? game->levelNumber : 0, infinityLives,
                      LevelLoss::GiveUpFrom::LossWindow);
    ObjectRefs::SetActive(levelFailedWindow, true);
    Close();
    LivesTrade::PlayClick();
}
