/*
 * Picks one of three cage pictures before the throw, chains the cell in the landing frame and
 * fades that same picture out afterwards.
 */
#include "board/monster/MonsterPoacherAtackEntity.h"

#include <algorithm>

#include "board/BoardController.h"
#include "common/Library.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void MonsterPoacherAtackEntity::Prepare(const TilePosition& target, engine::Vector3 start,
                                        engine::Vector3 end, int delayMs, int chainLevel) {
    // The qualified name is needed because this five-argument Prepare hides the base one.
    MonsterProjectileAtackEntity::Prepare(target, start, end, delayMs);
    actChainLevel = chainLevel;
    // A cell with no chain gets the first cage; one chained three times already shows the
    // third, although nothing more is added when it lands.
    const size_t shown = static_cast<size_t>(std::clamp(chainLevel, 0, 2));
    // Cleared first, so that a missing picture leaves it null; the fade then only runs its timer.
    cageSprite = nullptr;
    for (size_t i = 0; i < cageLevels.size(); ++i) {
        engine::SpriteRenderer* cage = cageLevels[i].get();
        if (cage == nullptr) {
            continue;
        }
        // The index is the level before landing: level 1 shows entry 1, the picture with two
        // chains.
        cage->gameObject().SetActive(i == shown);
        if (i == shown) {
            cageSprite = cage;
        }
    }
}

void MonsterPoacherAtackEntity::Land() {
    if (!tileGilted) {
        tileGilted = true;
        if (BoardController* board = BoardController::instance()) {
            board->CageTile(targetTile.r, targetTile.c);
        }
    }
}

bool MonsterPoacherAtackEntity::AfterLanding() {
    per[2] = Library::UpdatePer(per[2], 1.0f, kFadeStep);
    if (engine::SpriteRenderer* cage = cageSprite.get()) {
        cage->SetAlpha(1.0f - per[2]);
    }
    return per[2] >= 1.0f;
}
