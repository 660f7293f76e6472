// The hammer: 100 ms after the release it strikes its cell once. A chip it may break is
// broken (a special goes off first, as if hit), a chained chip loses one chain instead, and
// every layer on the cell takes one hit; a cell under the monster hits the monster. It gives
// no points of its own.
#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "common/ChipId.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kStrikeMs = 100;
constexpr float kHitEffectDepth = -51.0f;
constexpr double kHitEffectSeconds = 2.0;
// A special struck by the hammer goes off as if a blast had hit it.
constexpr int kHitPartner = 402;

}  // namespace

void BoardController::PrepareHammer() {
    handPowerupSpeed = Library::TimeToPerStep(kStrikeMs, 60.0f);
}

void BoardController::StepHammer() {
    if (handPowerupPer < 1.0f) {
        return;
    }
    UseHammer();
    ResetHandPowerup();
}

void BoardController::UseHammer() {
    Tile* tile = handPowerupTile;
    if (tile == nullptr) {
        return;
    }
    if (tile->chip && !tile->chip->IsDestroing() && tile->CanDestroyChip()) {
        const int id = tile->chip->id;
        if (Chip::IsSpecial(id)) {
            ActivatePowerup(tile->r, tile->c, id, kHitPartner, false);
            // A chained special outlives the blow: spent now, its own blast must not set it
            // off again when it comes back over its cell.
            if (tile->chip) {
                tile->chip->lockPowerup = true;
            }
        }
        if (tile->chainLevel <= 0) {
            // A rainbow is taken away by its own effect.
            if (id != static_cast<int>(CHIP_ID::RAINBOW)) {
                tile->DestroyChip();
            }
            tile->DestroyGoo();
        } else {
            tile->DestroyChain();
        }
    }
    if (!tile->monsterTile) {
        tile->DestroyBox();
        tile->DestroyStone();
        tile->DestroyJellyBlob(-1);
        tile->DestroyGrass();
    }
    tile->HitMonsterTile();
    if (engine::GameObject* effect = engine().Instantiate(hammerHitFxTemplate, &transform())) {
        effect->transform().SetLocalPosition({tile->x(), tile->y(), kHitEffectDepth});
        effect->transform().SetLocalScale(1.0f);
        engine().Destroy(effect, kHitEffectSeconds);
    }
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->pwpHammer, true);
    }
}
