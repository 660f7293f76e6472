/*
 * Puts a warning page in front of giving up and fades the background and header to grey.
 * ArmLossAversion decides whether there is something to warn about and fills the page,
 * TurnToLossAversion uses that up and sets the fade's target, and Update moves per towards dPer
 * and tints along the way.
 */
#include "level/windows/LossAversionWindow.h"

#include <string>

#include "app/MissionsTexts.h"
#include "common/Library.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "level/ObjectRefs.h"
#include "meta/MissionsManager.h"

void LossAversionWindow::ArmLossAversion() {
    // Cleared before the early returns, so a reused window cannot keep an earlier warning.
    showLossAversion = false;
    const GameController* game = GameController::instance();
    if (game == nullptr || !game->isMissionActive) {
        return;
    }
    const int atStake = MissionsManager::ShowLossAversionOnLevelFailed(
        game->levelNumber, game->stats_destroyedChips, game->stats_firedSuperAnimals,
        game->stats_firedRainbows);
    if (atStake <= 0) {
        return;
    }
    showLossAversion = true;
    const int type = MissionsManager::MissionType();
    for (size_t i = 0; i < missionIcons.size(); ++i) {
        // Types count from 1: type 3 lights icon 2 and switches the others off.
        ObjectRefs::SetActive(missionIcons[i], static_cast<int>(i) == type - 1);
    }
    if (engine::ui::Text* value = missionActValue.get()) {
        value->SetText(std::to_string(atStake));
    }
    if (engine::ui::Text* warning = lossAversionDescryption.get()) {
        warning->SetText(MissionsTexts::LossAversionInfo(type));
    }
}

void LossAversionWindow::ResetDarkening() {
    per = 0.0f;
    dPer = 0.0f;
    Tint(1.0f);
}

bool LossAversionWindow::TurnToLossAversion(const engine::Ref<engine::GameObject>& firstPage) {
    if (!showLossAversion) {
        return false;
    }
    // Used up here, so the next press returns false and the caller can go on.
    showLossAversion = false;
    ObjectRefs::SetActive(firstPage, false);
    ObjectRefs::SetActive(lossAversionPanel, true);
    dPer = 1.0f;
    return true;
}

void LossAversionWindow::Update() {
    if (per == dPer) {
        return;
    }
    per = Library::UpdatePer(per, dPer, kDarkeningStep);
    // Halfway, at per 0.5, the grey is about 0.81; at 1 it rests at about 0.62.
    Tint(1.0f - kDarkening * per);
}

void LossAversionWindow::Tint(float grey) {
    const engine::Color colour{grey, grey, grey, 1.0f};
    if (engine::ui::Image* background = panel.get()) {
        background->SetColor(colour);
    }
    if (engine::ui::Text* header = headerText.get()) {
        header->SetColor(colour);
    }
}
