// Special chips going off. Every special goes off through ActivatePowerup, whoever sets it
// off; it only launches effect runners, which do the hitting over the next frames.
#include <memory>

#include "app/SoundManager.h"
#include "board/BlockChipDestroyer.h"
#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/LineChipDestroyer.h"
#include "board/RainbowChipDestroyer.h"
#include "board/RainbowChipPowerupCharger.h"
#include "board/SilentRainbowChipDestroyer.h"
#include "board/Tile.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "level/GameController.h"

namespace {

void PlayLocked(const engine::AudioClipHandle SoundManager::*clip) {
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->*clip, false);
        sound->LockSoundForThisFrame(sound->*clip);
    }
}

}  // namespace

void BoardController::ActivatePowerup(int r, int c, int id, int id2, bool forceGreener) {
    Tile* tile = TileAt(r, c);
    if (tile != nullptr && tile->chip && tile->chip->lockPowerup) {
        return;
    }
    if (id == 401 && tile != nullptr && tile->chip && tile->chip->id == 401) {
        tile->chip->lockPowerup = true;
        RainbowEffect(*tile, id2);
        return;
    }
    const int kind = id / 100;
    const bool greener = forceGreener || (tile != nullptr && tile->greenTile);
    const engine::Vector3 at = tile != nullptr ? tile->GetPosition() : CellPosition(r, c);
    const int row = tile != nullptr ? r : -1;
    const int column = tile != nullptr ? c : -1;
    if (kind == 1 || kind == 2) {
        const DIRECTION first = kind == 1 ? DIRECTION::LEFT : DIRECTION::UP;
        const DIRECTION second = kind == 1 ? DIRECTION::RIGHT : DIRECTION::DOWN;
        for (DIRECTION direction : {first, second}) {
            destroyers.push_back(std::make_unique<LineChipDestroyer>(*this, at.x, at.y, row, column,
                                                                     direction, id % 100, greener));
        }
    } else if (kind == 3) {
        if (tile != nullptr) {
            destroyers.push_back(
                std::make_unique<BlockChipDestroyer>(*this, at.x, at.y, r, c, greener));
        }
    } else {
        return;
    }
    if (GameController* game = Game()) {
        ++game->stats_firedSuperAnimals;
    }
    PlayLocked(kind == 3 ? &SoundManager::bomb : &SoundManager::liner);
}

void BoardController::RainbowEffect(Tile& rainbow, int id2) {
    const bool greener = rainbow.greenTile;
    const engine::Vector3 from = rainbow.GetPosition();
    const bool withSpecial = !(id2 >= 1 && id2 <= 99) && id2 != 402 && id2 != 403 && id2 != 404;
    int made = 0;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* target = grid(r, c);
            if (target == nullptr || target == &rainbow || !target->chip) {
                continue;
            }
            const int id = target->chip->id;
            bool hit = false;
            if (id2 >= 1 && id2 <= 99) {
                hit = id <= 400 && id % 100 == id2 && !target->monsterTile;
            } else if (id2 == 402) {
                hit = engine().random().Range(1, 4) == 2;
            } else if (id2 == 403) {
                hit = r % 2 == 1;
            } else if (id2 == 404) {
                hit = r % 2 == 0;
            } else {
                hit = id == id2 % 100 && target->chainLevel <= 0 && target->CanDestroyChip();
            }
            if (!hit) {
                continue;
            }
            const engine::Vector3 to = target->GetPosition();
            if (withSpecial) {
                destroyers.push_back(std::make_unique<RainbowChipPowerupCharger>(
                    *this, from.x, from.y, to.x, to.y, made * 100, id2, greener));
            } else {
                destroyers.push_back(std::make_unique<RainbowChipDestroyer>(
                    *this, from.x, from.y, to.x, to.y, made * 100, greener));
            }
            ++made;
        }
    }
    int delay = made * 100;
    int points = Constans::pointsForSwapRainbowWithChip;
    SilentRainbowChipDestroyer::Callback callback;
    if (id2 == 403 || id2 == 404) {
        points = Constans::pointsForSwapRainbowWithRainbow;
    } else if (withSpecial) {
        delay += 500;
        points = Constans::pointsForSwapRainbowWithPowerup;
        callback = [this, id2] { FireAllOfColour(id2); };
    }
    destroyers.push_back(std::make_unique<SilentRainbowChipDestroyer>(*this, from.x, from.y, delay,
                                                                      points, std::move(callback)));
    if (GameController* game = Game()) {
        ++game->stats_firedRainbows;
    }
    rainbow.chip->StartRainbowEffect();
    PlayLocked(&SoundManager::rainbow);
}

void BoardController::FireAllOfColour(int id2) {
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* tile = grid(r, c);
            if (tile == nullptr || !tile->chip || tile->chip->id > 400 ||
                tile->chip->id % 100 != id2 % 100 || !tile->CanDestroyChip()) {
                continue;
            }
            ActivatePowerup(r, c, tile->chip->id, 0, false);
            if (tile->chip) {
                tile->chip->lockPowerup = true;
            }
        }
    }
}

bool BoardController::CheckPowerupsSwap() {
    // Swapping two specials, or a rainbow with anything, comes with the combinations' own
    // piece of work; until then such a swap is judged like any other.
    return false;
}
