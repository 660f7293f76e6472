#include "level/windows/WindowOutOfMoves.h"

#include <optional>
#include <string>
#include <vector>

#include "app/AnalyticsManager.h"
#include "app/ProfileManager.h"
#include "app/lives/LivesTrade.h"
#include "app/sync/DatabaseManager.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "level/ObjectRefs.h"
#include "level/objectives/ObjectiveLosePanel.h"
#include "level/windows/LevelLoss.h"

namespace {

using ObjectRefs::SetActive;

// The slots each layout uses, by the number of objectives.
constexpr std::array<size_t, 3> kThree = {0, 1, 2};
constexpr std::array<size_t, 2> kTwo = {3, 4};
constexpr std::array<size_t, 1> kOne = {5};

}  // namespace

void WindowOutOfMoves::SetLogLevelFailedParams(int levelNumber, int points, int time, int stars,
                                               int objective1Left, int objective2Left,
                                               int objective3Left, int powerupUsesCount,
                                               int add5MovesCount, int movesSpent,
                                               bool coinNotCollected) {
    params_ = {levelNumber,    points,           time,
               stars,          objective1Left,   objective2Left,
               objective3Left, powerupUsesCount, add5MovesCount,
               movesSpent,     coinNotCollected};
}

void WindowOutOfMoves::Created() {
    if (engine::ui::Text* price = movesPriceText.get()) {
        price->SetText(std::to_string(priceForMoves));
    }
}

void WindowOutOfMoves::OnEnable() {
    // The life is held before anything shows: a game stopped from now on pays it at the next
    // start. Opened again from the shop, the window holds it again.
    const LevelLoss::PendingLoss held = LevelLoss::HoldLife();
    infinityLives = held.infinityLives;
    if (!infinityLives) {
        lastLoseLiveTimestamp = held.lastLoseLiveTimestamp;
    }
    Prepare();
    LossAversionWindow::OnEnable();
}

void WindowOutOfMoves::PlayOpeningSound() {
    LevelLoss::PlayOutOfMovesSound();
}

void WindowOutOfMoves::Prepare() {
    SetActive(objectivesPanel, true);
    SetActive(lossAversionPanel, false);
    PrepareObjectives();

    const GameController* game = GameController::instance();
    const int level = game != nullptr ? game->levelNumber : 0;
    const int openings = game != nullptr ? game->outOfMovesCount : 0;
    // The controller counts each opening before it switches the window on; a visit to the shop
    // and back is not one.
    const std::optional<int32_t> freeTimes = Constans::levelsWithFree5Moves.Find(level);
    free5Moves = freeTimes && *freeTimes >= openings;
    SetActive(free5MovesGO, free5Moves);

    ArmLossAversion();
    ResetDarkening();
    SetActive(editorButton, false);
}

// The level's objectives fill the first slots of the layout for their number, each with what
// its slot still wants now out of the level's target.
void WindowOutOfMoves::PrepareObjectives() {
    const GameController* game = GameController::instance();
    struct Shown {
        int id;
        int target;
        size_t slot;  // the controller's slot it counts in
    };
    std::vector<Shown> shown;
    if (game != nullptr) {
        for (size_t i = 0; i < game->levelObjectives.size(); ++i) {
            const auto& [id, count] = game->levelObjectives[i];
            if (id > 0) {
                shown.push_back({id, count, i});
            }
        }
    }
    std::vector<size_t> layout;
    if (shown.size() == 3) {
        layout.assign(kThree.begin(), kThree.end());
    } else if (shown.size() == 2) {
        layout.assign(kTwo.begin(), kTwo.end());
    } else if (shown.size() == 1) {
        layout.assign(kOne.begin(), kOne.end());
    }
    for (const auto& slot : objective) {
        SetActive(slot, false);
    }
    for (size_t k = 0; k < layout.size(); ++k) {
        const engine::Ref<engine::GameObject>& slot = objective[layout[k]];
        SetActive(slot, true);
        auto* lose = slot.get() != nullptr ? slot->GetComponent<ObjectiveLosePanel>() : nullptr;
        if (lose != nullptr) {
            const int left = game->GetObjectiveState(static_cast<int>(shown[k].slot)).count;
            lose->Prepare(shown[k].id, game->levelMonsterId, left, shown[k].target);
        }
    }
}

void WindowOutOfMoves::GetMovesClicked() {
    GameController* game = GameController::instance();
    if (!isOpen() || game == nullptr) {
        return;
    }
    ProfileManager& profiles = ProfileManager::instance();
    Profile& profile = profiles.profile;
    const LevelLoss::PendingLoss held{infinityLives, lastLoseLiveTimestamp};
    if (free5Moves) {
        LevelLoss::ReleaseLife(held);
        game->GetFreeMoves(kMoves);
        profiles.Save();
    } else if (profile.coins >= priceForMoves) {
        profile.coins -= priceForMoves;
        LevelLoss::ReleaseLife(held);
        game->MovesBought(kMoves);
        profiles.Save();
        DatabaseManager::instance().DeltaEvent(TQD::COINS, -priceForMoves);
    } else if (!LivesTrade::SendToShop(shopWindow.get(), &gameObject())) {
        // Without a shop the window stays: closing it would leave the level halted under
        // nothing. The life stays held while the player is in the shop.
        return;
    }
    Close();
    LivesTrade::PlayClick();
}

void WindowOutOfMoves::ContinueClicked() {
    if (!isOpen()) {
        return;
    }
    if (TurnToLossAversion(objectivesPanel)) {
        LivesTrade::PlayClick();
        return;
    }
    const GameController* game = GameController::instance();
    const int level = game != nullptr ? game->levelNumber : params_.levelNumber;
    LevelLoss::GiveUp(level, infinityLives, LevelLoss::GiveUpFrom::LossWindow);
    SetActive(levelFailedWindow, true);
    Close();
    LivesTrade::PlayClick();
    const LevelFailedParams& p = params_;
    AnalyticsManager::LogLevelFailed(p.levelNumber, p.points, p.time, p.stars, p.objective1Left,
                                     p.objective2Left, p.objective3Left, p.powerupUsesCount,
                                     p.add5MovesCount, p.movesSpent);
    if (p.coinNotCollected) {
        AnalyticsManager::LogCustomCoinNotCollected();
    }
}
