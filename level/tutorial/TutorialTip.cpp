/*
 * Gathers the script of one tutorial tip and then answers two questions about it: may it appear,
 * and may it end. The Add methods fill the tip's fields; cell and powerup lists grow with each
 * call, while hand, circle and text keep what was set last. CanShow and CanHide change nothing:
 * they compare the stored conditions with the live state of the board, the level controller and
 * the input. Because the level controller's flags are shared by all tips, ResetConditionsFlags has
 * to run before a tip that should wait for a new action.
 */
#include "level/tutorial/TutorialTip.h"

#include <algorithm>
#include <utility>

#include "board/BoardController.h"
#include "common/ChipId.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "level/GameController.h"

namespace {

void AddPairs(std::vector<TutorialTip::Cell>& cells, const std::vector<int>& tab) {
    // The step below reads two entries at a time, so an odd length would run past the end. {4, 2,
    // 5, 2} gives the cells (4, 2) and (5, 2); a list of three entries adds nothing, not even its
    // first pair.
    if (tab.empty() || tab.size() % 2 != 0) {
        return;
    }
    for (size_t i = 0; i < tab.size(); i += 2) {
        cells.emplace_back(tab[i], tab[i + 1]);
    }
}

void AddWholeBoard(std::vector<TutorialTip::Cell>& cells, int boardSize) {
    for (int i = 0; i < boardSize; ++i) {
        for (int j = 0; j < boardSize; ++j) {
            cells.emplace_back(i, j);
        }
    }
}

template <class Kind>
void AddCondition(std::map<Kind, int>& conditions, Kind kind, int param, int tipId) {
    // emplace leaves an entry that is already there untouched, so the first parameter stays in
    // force. One parameter a kind also means that a tip can wait for one earlier tip at most.
    if (!conditions.emplace(kind, param).second) {
        engine::Log::Error("TutorialTip: tip " + std::to_string(tipId) + " names condition " +
                           std::to_string(static_cast<int>(kind)) + " twice");
    }
}

}  // namespace

void TutorialTip::AddEnabledTiles(const std::vector<int>& tab) {
    AddPairs(enabledTiles, tab);
}

void TutorialTip::EnableAllTiles(int boardSize) {
    AddWholeBoard(enabledTiles, boardSize);
}

void TutorialTip::AddEnabledPowerups(const std::vector<int>& tab) {
    enabledPowerups.insert(enabledPowerups.end(), tab.begin(), tab.end());
}

void TutorialTip::AddOverlayElement(const std::vector<int>& tab) {
    AddPairs(overlayElements, tab);
}

void TutorialTip::AddOverlayOnWholeBoard(int boardSize) {
    AddWholeBoard(overlayElements, boardSize);
}

void TutorialTip::AddHand(int r1, int c1, int r2, int c2, float rotation) {
    showHand = true;
    handStart = {r1, c1};
    handEnd = {r2, c2};
    handRotation = rotation;
    lerpHand = true;
}

void TutorialTip::AddHand(int r1, int c1, float rotation) {
    showHand = true;
    handStart = {r1, c1};
    handRotation = rotation;
    // handEnd is left as it was, so it has a meaning only while lerpHand is true.
    lerpHand = false;
}

void TutorialTip::AddCircle(float scale, engine::GameObject* positionReferenceLandscape,
                            engine::GameObject* positionReferencePortrait) {
    showCircle = true;
    circleScale = scale;
    circlePositionReference[0] = positionReferenceLandscape;
    circlePositionReference[1] = positionReferencePortrait;
}

void TutorialTip::AddCircle(float scale, std::function<engine::Vector3()> func) {
    showCircle = true;
    circleScale = scale;
    // The callback is only stored here, so whatever it captures must live as long as the tip may
    // call it.
    circlePositionFunc = std::move(func);
}

void TutorialTip::AddText(std::string tipText, DIRECTION direction) {
    text = std::move(tipText);
    textDirection = direction;
}

void TutorialTip::AddShowCondition(SHOW_CONDITION condition, int param) {
    AddCondition(showConditions, condition, param, id);
}

void TutorialTip::AddHideCondition(HIDE_CONDITION condition, int param) {
    AddCondition(hideConditions, condition, param, id);
}

bool TutorialTip::CanShow(const std::vector<int>& executedTips) const {
    const BoardController* board = BoardController::instance();
    // Without a board this check lets the tip through; a CHIP_ON_BOARD condition below then still
    // refuses it.
    if (board != nullptr && board->busy && !showEvenWhenBoardIsBusy) {
        return false;
    }
    for (const auto& [condition, param] : showConditions) {
        switch (condition) {
            case SHOW_CONDITION::TIP_EXECUTED:
                if (std::find(executedTips.begin(), executedTips.end(), param) ==
                    executedTips.end()) {
                    return false;
                }
                break;
            case SHOW_CONDITION::CHIP_ON_BOARD:
                // The coin, whatever the parameter says: it is the one chip a tip looks for.
                if (board == nullptr || !board->IsChipOnBoard(static_cast<int>(CHIP_ID::COIN))) {
                    return false;
                }
                break;
            default:
                return false;
        }
    }
    return true;
}

bool TutorialTip::CanHide() const {
    const GameController* game = GameController::instance();
    for (const auto& [condition, param] : hideConditions) {
        // Starts as false, so an unknown kind, a missing engine or a missing level controller
        // keeps the tip on screen.
        bool holds = false;
        switch (condition) {
            case HIDE_CONDITION::MOUSE_CLICK: {
                engine::Engine* engine = engine::Engine::TryGet();
                holds = engine != nullptr && engine->input().pointerReleased();
                break;
            }
            case HIDE_CONDITION::MAKE_MATCH:
                holds = game != nullptr && game->tutorialFlag_matchMaked;
                break;
            case HIDE_CONDITION::POWERUP_SELLECTED:
                holds = game != nullptr && game->tutorialFlag_powerupSelected;
                break;
            case HIDE_CONDITION::POWERUP_USED:
                holds = game != nullptr && game->tutorialFlag_powerupUsed;
                break;
            default:
                break;
        }
        // All conditions must hold in the same call. A tip with both MOUSE_CLICK and MAKE_MATCH
        // would end only on a release that comes while the match flag is up.
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Two tips in a row may wait for the same flag, as the first two of level 1 do. If the flag stayed
// up from the first match, the second tip would end at its first CanHide.
void TutorialTip::ResetConditionsFlags() {
    if (GameController* game = GameController::instance()) {
        game->tutorialFlag_matchMaked = false;
        game->tutorialFlag_powerupSelected = false;
        game->tutorialFlag_powerupUsed = false;
    }
}
