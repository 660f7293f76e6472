// The rainbow powerup: 100 ms after the release one spark flies from its button and turns
// the chosen chip into a rainbow, whatever that chip has become by the time it lands.
#include <memory>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "board/powerups/HandPowerups.h"
#include "common/ChipId.h"
#include "common/Library.h"

namespace {

constexpr int kSparkMs = 100;
constexpr int kSpark = 0;  // the spark brings no kind: a rainbow is a rainbow

}  // namespace

void BoardController::PrepareRainbower() {
    handPowerupSpeed = Library::TimeToPerStep(kSparkMs, 60.0f);
    handPowerupStep = 1;
    handPowerupStep2 = 1;
}

void BoardController::StepRainbower() {
    if (handPowerupPer >= 1.0f && handPowerupStep >= 1) {
        MakeRainbowerEntity();
    }
    if (handPowerupStep2 == 0) {
        ResetHandPowerup();
    }
}

void BoardController::MakeRainbowerEntity() {
    --handPowerupStep;
    const Tile* chosen = handPowerupTile;
    if (chosen == nullptr) {
        handPowerupStep2 = 0;
        return;
    }
    LaunchPowerupSpark(HandPowerups::kRainbow, chosen->r, chosen->c, kSpark,
                       &BoardController::RainbowerEntityOnFinish);
}

void BoardController::RainbowerEntityOnFinish(int r, int c, int /*pwp*/) {
    // A spark still in the air when its board was laid out again lands on nothing.
    if (handPowerupId != HandPowerups::kRainbow) {
        return;
    }
    if (Tile* tile = TileAt(r, c)) {
        tile->DestroyChipImmediately();
        tile->SetChip(std::make_unique<Chip>(*this, static_cast<int>(CHIP_ID::RAINBOW), tile->x(),
                                             tile->y(), false, false, 0),
                      Chip::NO_MOVE, DIRECTION::DOWN);
    }
    --handPowerupStep2;
}
