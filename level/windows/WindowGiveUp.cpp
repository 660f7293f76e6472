/*
 * Asks before the level is given up, with a mission page in between when one is at stake. Each
 * opening starts again from the life page, since the last one may have ended on the other.
 */
#include "level/windows/WindowGiveUp.h"

#include "app/Fader.h"
#include "app/lives/LivesTrade.h"
#include "level/GameController.h"
#include "level/ObjectRefs.h"
#include "level/windows/LevelLoss.h"

namespace {

// Where a player who quits the level goes.
constexpr const char* kMapScene = "Map";

}  // namespace

void WindowGiveUp::OnEnable() {
    givingUp_ = false;
    ObjectRefs::SetActive(livePanel, true);
    ObjectRefs::SetActive(lossAversionPanel, false);
    ArmLossAversion();
    ResetDarkening();
    LossAversionWindow::OnEnable();
}

void WindowGiveUp::QuitLevelClicked() {
    if (!isOpen() || givingUp_) {
        return;
    }
    // A press that only turns the page pays nothing; the next one goes on to the give-up.
    if (TurnToLossAversion(livePanel)) {
        LivesTrade::PlayClick();
        return;
    }
    // The window is not closed here, so this flag, not isOpen, is what stops a second press from
    // paying again.
    givingUp_ = true;
    const GameController* game = GameController::instance();
    // Unlimited lives count as they stand now, however long the window was open.
    LevelLoss::GiveUp(game != nullptr ? game->levelNumber : 0, LevelLoss::UnlimitedLives(),
                      LevelLoss::GiveUpFrom::QuitButton);
    LivesTrade::PlayClick();
    if (Fader* curtain = Fader::instance()) {
        curtain->LoadScene(kMapScene);
    }
}

void WindowGiveUp::BackToGameClicked() {
    if (!isOpen() || givingUp_) {
        return;
    }
    Close();
    LivesTrade::PlayClick();
}
