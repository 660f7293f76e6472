/*
 * Gilds the target cell in the landing frame, then fades the gold sprite out from the next frame
 * on.
 */
#include "board/monster/MonsterGoldMasterAtackEntity.h"

#include "board/BoardController.h"
#include "common/Library.h"
#include "engine/render/SpriteRenderer.h"

void MonsterGoldMasterAtackEntity::Land() {
    if (!tileGilted) {
        tileGilted = true;
        if (BoardController* board = BoardController::instance()) {
            board->GiltTile(targetTile.r, targetTile.c);
        }
    }
}

bool MonsterGoldMasterAtackEntity::AfterLanding() {
    // Sixteen steps of 0.065 end the fade; without a sprite the timer still runs out.
    per[2] = Library::UpdatePer(per[2], 1.0f, kFadeStep);
    if (engine::SpriteRenderer* gold = goldSprite.get()) {
        gold->SetAlpha(1.0f - per[2]);
    }
    return per[2] >= 1.0f;
}
