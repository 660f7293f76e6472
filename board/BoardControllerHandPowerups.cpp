// The player's hand powerups on the board. A powerup picked on its button waits for a release
// over a cell it works on; there it is paid for (one from the profile, saved and reported to
// the sync queue), the level hears of it, and its effect then plays on the hand-powerup step
// timer, the board busy until it ends. Each powerup's own steps are in board/powerups/.
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "board/BoardController.h"
#include "board/Tile.h"
#include "board/powerups/HandPowerups.h"
#include "board/powerups/PowerupActivationTable.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "level/objectives/FinisherCharger.h"

namespace {

constexpr float kSparkDepth = -50.0f;

}  // namespace

bool BoardController::CheckHandPowerupsActivation() {
    GameController* game = Game();
    const int id = game != nullptr ? game->ActiveHandPowerupId() : 0;
    const engine::Input& input = engine().input();
    // A press that began on the interface ends there, not on a cell.
    const bool released = input.pointerReleased() && !input.pointerCapturedByInterface();
    if (!released || id <= 0 || game->AnyWindowActive()) {
        return id > 0;
    }
    handPowerupTile = nullptr;
    for (Tile* tile : grid) {
        if (tile != nullptr && tile->over() && PowerupActivationTable::Allows(id, *tile)) {
            handPowerupTile = tile;
        }
    }
    // Off the board, on a cell the powerup does nothing to, or with none of it left: nothing
    // is taken and the powerup stays picked.
    if (handPowerupTile == nullptr || !PayForHandPowerup(id)) {
        handPowerupTile = nullptr;
        return true;
    }
    forceTipAfterBadMovesCounter = 0;
    game->LongMoveTipTime();
    game->UpdatePowerupButtons();
    game->DeselectPowerupButtons();
    game->tutorialFlag_powerupUsed = true;
    game->IncreasePowerupUses();
    game->LogPowerupUse(id);
    needCheckNoMoves = true;
    handPowerupId = id;
    handPowerupPer = 0.0f;
    handPowerupDPer = 1.0f;
    DatabaseManager::instance().DeltaEvent(
        static_cast<TQD>(static_cast<int>(TQD::POWERUP1) + id - 1), -1);
    switch (id) {
        case HandPowerups::kHammer:
            PrepareHammer();
            break;
        case HandPowerups::kShuffler:
            PrepareShuffler();
            break;
        case HandPowerups::kInfuse:
            PreparePoweruper();
            break;
        case HandPowerups::kClonner:
            PrepareClonner();
            break;
        default:
            PrepareRainbower();
            break;
    }
    return true;
}

bool BoardController::PayForHandPowerup(int id) {
    ProfileManager& profiles = ProfileManager::instance();
    auto& counts = profiles.profile.powerups;
    if (id < 1 || id > static_cast<int>(counts.size())) {
        return false;
    }
    int32_t& count = counts[static_cast<size_t>(id - 1)];
    // A button can still show a powerup the profile no longer has (a merged profile, a
    // purchase undone): it is not given away.
    if (count < 1) {
        return false;
    }
    --count;
    profiles.Save();
    return true;
}

bool BoardController::UpdateHandPowerups() {
    if (handPowerupId < 1) {
        return false;
    }
    handPowerupPer = Library::UpdatePer(handPowerupPer, handPowerupDPer, handPowerupSpeed);
    switch (handPowerupId) {
        case HandPowerups::kHammer:
            StepHammer();
            break;
        case HandPowerups::kShuffler:
            StepShuffler();
            break;
        case HandPowerups::kInfuse:
            StepPoweruper();
            break;
        case HandPowerups::kClonner:
            StepClonner();
            break;
        case HandPowerups::kRainbow:
            StepRainbower();
            break;
        default:
            ResetHandPowerup();
            break;
    }
    return true;
}

void BoardController::ResetHandPowerup() {
    handPowerupId = 0;
    handPowerupTile = nullptr;
}

void BoardController::LaunchPowerupSpark(int buttonId, int r, int c, int kind,
                                         SparkLanding landing) {
    GameController* game = Game();
    engine::GameObject* spark = nullptr;
    FinisherCharger* charger = nullptr;
    if (game != nullptr && !game->finisherChargerTemplate.empty()) {
        const engine::Vector3 from = game->GetPowerupButtonPosition(buttonId);
        spark = engine().Instantiate(game->finisherChargerTemplate, {from.x, from.y, kSparkDepth});
        charger = spark != nullptr ? spark->GetComponent<FinisherCharger>() : nullptr;
    }
    if (charger == nullptr) {
        // Nothing to fly (a board without its level's display): the spark is there at once.
        if (spark != nullptr) {
            engine().Destroy(spark);
        }
        (this->*landing)(r, c, kind);
        return;
    }
    PinToBoard(*spark);
    spark->transform().SetLocalScale(1.0f);
    const Tile* target = TileAt(r, c);
    const engine::Vector3 to = target != nullptr ? target->GetPosition() : CellPosition(r, c);
    engine::Ref<BoardController> self = this;
    charger->Initialize(r, c, kind, {to.x, to.y, kSparkDepth},
                        [self, landing](int row, int column, int pwp) {
                            if (BoardController* board = self.get()) {
                                (board->*landing)(row, column, pwp);
                            }
                        });
}
