// The clonner: about three in ten gems of other colours take the colour of the chosen chip.
// Its glow pulses over that chip while the gems change, from the last row up, the first 600
// ms after the release and each next one 175 ms later; every change takes its effect's time,
// and the board stays busy until the last one is done. A special lends its colour to the
// gems, which stay plain.
#include <memory>

#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/ChipReplacementWIthDistortion.h"
#include "board/ClonnerEmiterAnimation.h"
#include "board/Tile.h"
#include "board/powerups/HandPowerups.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kFirstChangeMs = 600;
constexpr int kNextChangeMs = 175;
// After the last change starts, time for its effect to end.
constexpr int kLastChangeMs = 1300;
constexpr int kEmitterTailMs = 1250;
constexpr int kChancePercent = 30;
constexpr float kEmitterDepth = 1.5f;
constexpr float kChangeEffectDepth = -10.0f;
constexpr int kHedgehog = 7;

// A cell whose gem the clonner may recolour: nothing on it, no thief, another colour.
bool Recolourable(const Tile& tile, int colour) {
    if (tile.boxLevel > 0 || tile.chainLevel > 0 || tile.jellyBlobLevel > 0 ||
        tile.stoneLevel > 0 || tile.grass || tile.monsterTile || !tile.chip) {
        return false;
    }
    const Chip& chip = *tile.chip;
    return chip.id >= 1 && chip.id <= 6 && !chip.isThief && chip.id % 100 != colour;
}

}  // namespace

void BoardController::PrepareClonner() {
    handPowerupSpeed = Library::TimeToPerStep(kFirstChangeMs, 60.0f);
    handPowerupPositions.clear();
    handPowerupStep = 0;
    const Tile* chosen = handPowerupTile;
    if (chosen == nullptr || !chosen->chip) {
        return;
    }
    const int colour = chosen->chip->id % 100;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            const Tile* tile = grid(r, c);
            if (tile == nullptr || tile == chosen || !Recolourable(*tile, colour)) {
                continue;
            }
            if (engine().random().Range(0, 100) < kChancePercent) {
                handPowerupPositions.emplace_back(r, c);
            }
        }
    }
    handPowerupStep = static_cast<int>(handPowerupPositions.size());
    if (engine::GameObject* emitter =
            engine().Instantiate(clonnerEmiterEffectTemplate, &transform())) {
        emitter->transform().SetLocalPosition({chosen->x(), chosen->y(), kEmitterDepth});
        emitter->transform().SetLocalScale(1.0f);
        if (auto* glow = emitter->GetComponent<ClonnerEmiterAnimation>()) {
            glow->Init(static_cast<double>(handPowerupStep * kNextChangeMs + kEmitterTailMs));
        }
    }
}

void BoardController::StepClonner() {
    if (handPowerupPer < 1.0f) {
        return;
    }
    if (!handPowerupPositions.empty()) {
        const VectorGeneric2<int> cell = handPowerupPositions.back();
        handPowerupPositions.pop_back();
        MakeClonnerEntity(cell.x, cell.y);
        handPowerupPer = 0.0f;
        handPowerupSpeed = Library::TimeToPerStep(
            handPowerupPositions.empty() ? kLastChangeMs : kNextChangeMs, 60.0f);
    } else if (handPowerupStep == 0) {
        ResetHandPowerup();
    }
}

void BoardController::MakeClonnerEntity(int r, int c) {
    Tile* tile = TileAt(r, c);
    const Tile* chosen = handPowerupTile;
    if (tile == nullptr || !tile->chip || chosen == nullptr || !chosen->chip) {
        --handPowerupStep;  // nothing to change: counted as done
        return;
    }
    Chip& chip = *tile->chip;
    chip.HideSprite();
    engine::GameObject* object = engine().Instantiate(clonnerEffectTemplate, &transform());
    auto* change =
        object != nullptr ? object->GetComponent<ChipReplacementWIthDistortion>() : nullptr;
    if (change == nullptr) {
        // No effect to watch: the chip changes at once.
        if (object != nullptr) {
            engine().Destroy(object);
        }
        ClonnerEntityOnFinish(r, c);
    } else {
        object->transform().SetLocalPosition({tile->x(), tile->y(), kChangeEffectDepth});
        object->transform().SetLocalScale(1.0f);
        engine::Ref<BoardController> self = this;
        change->Initialize(
            r, c,
            [self](int row, int column) {
                if (BoardController* board = self.get()) {
                    board->ClonnerEntityOnFinish(row, column);
                }
            },
            chip.id % 100, chosen->chip->id % 100, chip.isMushroom);
    }
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->pwpClonner, false);
    }
}

void BoardController::ClonnerEntityOnFinish(int r, int c) {
    // A change that ends after its board was laid out again has nothing left to change.
    if (handPowerupId != HandPowerups::kClonner) {
        return;
    }
    Tile* tile = TileAt(r, c);
    const Tile* chosen = handPowerupTile;
    if (tile != nullptr && tile->chip && chosen != nullptr && chosen->chip) {
        const int colour = chosen->chip->id % 100;
        const bool mushroom = tile->chip->isMushroom && colour != kHedgehog;
        tile->DestroyChipImmediately();
        tile->SetChip(
            std::make_unique<Chip>(*this, colour, tile->x(), tile->y(), mushroom, false, 0),
            Chip::NO_MOVE, DIRECTION::DOWN);
    }
    --handPowerupStep;
}
