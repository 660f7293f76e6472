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

namespace {

// What a swap of two chips sets off. The first cell is the one pressed first, now holding the
// chip that was displaced; the centre of every combination is the other cell, now holding the
// chip the player dragged.
enum class Combination {
    kNone,
    kRainbowWithRainbow,
    kRainbowFirst,   // a rainbow in the first cell, anything else in the centre
    kRainbowCentre,  // a rainbow in the centre, anything else in the first cell
    kLinerWithLiner,
    kLinerWithBomb,  // the liner is fired three times across the centre
    kBombWithBomb,
};

Combination CombinationOf(int first, int centre) {
    if (first == 401 && centre == 401) {
        return Combination::kRainbowWithRainbow;
    }
    if (first == 401) {
        return Combination::kRainbowFirst;
    }
    if (centre == 401) {
        return Combination::kRainbowCentre;
    }
    if (Chip::IsLiner(first) && Chip::IsLiner(centre)) {
        return Combination::kLinerWithLiner;
    }
    if ((Chip::IsLiner(first) && Chip::IsBomb(centre)) ||
        (Chip::IsBomb(first) && Chip::IsLiner(centre))) {
        return Combination::kLinerWithBomb;
    }
    if (Chip::IsBomb(first) && Chip::IsBomb(centre)) {
        return Combination::kBombWithBomb;
    }
    return Combination::kNone;
}

}  // namespace

bool BoardController::CheckPowerupsSwap() {
    if (swapingTile1 == nullptr || swapingTile2 == nullptr || !swapingTile1->chip ||
        !swapingTile2->chip) {
        return false;
    }
    Tile& first = *swapingTile1;
    Tile& centre = *swapingTile2;
    // Read before the rainbow's partner may turn into a special of its line: the rainbow
    // goes for the kind the partner had.
    const int a = first.chip->id;
    const int b = centre.chip->id;
    // Bushes, fruits and coins combine with nothing.
    if (a > 450 || b > 450) {
        return false;
    }
    const Combination combination = CombinationOf(a, b);
    if (combination == Combination::kNone) {
        return false;
    }
    // A green cell passes its green on to the other before anything goes off.
    if (first.greenTile && !centre.greenTile) {
        centre.AddGreenTile();
    }
    if (centre.greenTile && !first.greenTile) {
        first.AddGreenTile();
    }
    const int r = centre.r;
    const int c = centre.c;
    const bool forceGreener = first.greenTile;
    auto fire = [this](int row, int column, int id, bool greener) {
        if (Inside(row, column)) {
            ActivatePowerup(row, column, id, 0, greener);
        }
    };
    switch (combination) {
        case Combination::kRainbowWithRainbow:
            ActivatePowerup(first.r, first.c, 401, 403, false);
            ActivatePowerup(r, c, 401, 404, false);
            break;
        case Combination::kRainbowFirst:
            CheckGreenTilesAfterRainbowSwap(r, c);
            CheckPowerupsGainAfterRainbowSwap(r, c);
            ActivatePowerup(first.r, first.c, 401, b, false);
            break;
        case Combination::kRainbowCentre:
            CheckGreenTilesAfterRainbowSwap(first.r, first.c);
            CheckPowerupsGainAfterRainbowSwap(first.r, first.c);
            ActivatePowerup(r, c, 401, a, false);
            break;
        case Combination::kLinerWithLiner:
            // A cross: the dragged chip's colour runs along the row, the other's down the
            // column; the centre's own green decides the paint.
            fire(r, c, b % 100 + 100, false);
            fire(r, c, a % 100 + 200, false);
            centre.pointsAdd = Constans::pointsForSwapLinerWithLiner;
            break;
        case Combination::kLinerWithBomb: {
            const int liner = Chip::IsLiner(a) ? a : b;
            const bool horizontal = Chip::IsHorizontalLiner(liner);
            fire(r, c, liner, forceGreener);
            fire(horizontal ? r - 1 : r, horizontal ? c : c - 1, liner, forceGreener);
            fire(horizontal ? r + 1 : r, horizontal ? c : c + 1, liner, forceGreener);
            centre.pointsAdd = Constans::pointsForSwapLinerWithBomb;
            break;
        }
        case Combination::kBombWithBomb:
            // Around the centre, not on it: up, left, down, right.
            fire(r - 1, c, b, forceGreener);
            fire(r, c - 1, b, forceGreener);
            fire(r + 1, c, b, forceGreener);
            fire(r, c + 1, b, forceGreener);
            centre.pointsAdd = Constans::pointsForSwapBombWithBomb;
            break;
        case Combination::kNone:
            break;
    }
    if (combination == Combination::kLinerWithLiner || combination == Combination::kLinerWithBomb ||
        combination == Combination::kBombWithBomb) {
        // The combination's own runners destroy the two chips without firing them again.
        for (Tile* swapped : {&first, &centre}) {
            if (swapped->chip) {
                swapped->chip->lockPowerup = true;
            }
        }
    }
    swapingTile1 = nullptr;
    swapingTile2 = nullptr;
    ConsumeMove();
    return true;
}
