/*
 * Gives effect runners their shared tools: timers, a picture and the rules for one hit on a cell.
 * HitTile lets a monster absorb the hit, otherwise paints the cell, deals with the chip and then
 * wears down the other layers. A special chip that is hit is activated through the board, which is
 * how one effect sets off another.
 */
#include "board/ChipDestroyer.h"

#include <string>

#include "board/BoardController.h"
#include "board/ChipDestroyerObjectScript.h"
#include "board/Tile.h"
#include "common/Constans.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"

ChipDestroyer::ChipDestroyer(BoardController& board) : board_(board) {}

// The index must be 0 to 9, as the array access is unchecked.
void ChipDestroyer::StepTimer(int index, int milliseconds) {
    const auto i = static_cast<size_t>(index);
    per[i] = Library::UpdatePer(per[i], 1.0f, Library::TimeToPerStep(milliseconds, 60.0f));
}

engine::GameObject* ChipDestroyer::MakePicture(const std::string& templateName,
                                               engine::Vector3 at) {
    if (templateName.empty()) {
        return nullptr;
    }
    engine::GameObject* object = board_.engine().Instantiate(templateName, &board_.transform());
    if (object != nullptr) {
        object->transform().SetLocalPosition(at);
        object->transform().SetLocalScale(1.0f);
        object->transform().SetLocalRotation(0.0f);
    }
    sceneObject = object;
    return object;
}

void ChipDestroyer::StopParticles() {
    if (ChipDestroyerObjectScript* view = objectScript.get()) {
        view->StopParticles();
    }
}

void ChipDestroyer::DestroyObjects() {
    objectScript = nullptr;
    if (engine::GameObject* object = sceneObject.get()) {
        board_.engine().Destroy(object);
    }
    sceneObject = nullptr;
}

void ChipDestroyer::HitTile(Tile& tile) {
    if (tile.monsterTile) {
        // The flag belongs to the runner, so several monster cells in its path cost the monster
        // one hit in total.
        if (!monsterHitted) {
            tile.HitMonsterTile();
            monsterHitted = true;
        }
        return;
    }
    if (greener && tile.gooLevel <= 0 && tile.boxLevel <= 0 && tile.jellyBlobLevel <= 0 &&
        tile.chainLevel <= 0 && tile.stoneLevel <= 0 && !tile.grass) {
        // Bushes and fruits keep the paint off their cell.
        if (!tile.chip || tile.chip->id < 402 || tile.chip->id == 502) {
            tile.AddGreenTile();
        }
    }
    // Chips already being destroyed are skipped, so overlapping effects neither destroy nor score
    // them twice.
    if (tile.chip && !tile.chip->IsDestroing() && tile.CanDestroyChip()) {
        const int id = tile.chip->id;
        if (Chip::IsSpecial(id)) {
            board_.ActivatePowerup(tile.r, tile.c, id, 402, false);
        }
        // A chain takes the hit in place of its chip. The rainbow is not destroyed here, and
        // bushes shield the goo beneath them.
        if (tile.chainLevel <= 0) {
            if (id != 401) {
                tile.DestroyChip();
            }
            if (id < 451 || id > 453) {
                tile.DestroyGoo();
            }
        } else {
            tile.DestroyChain();
        }
        if (id < 400) {
            int points = Constans::pointsForOneChipDestroy;
            // The cell's bonus is paid once and then cleared.
            if (tile.pointsAdd > 0) {
                points += tile.pointsAdd;
                tile.pointsAdd = 0;
            }
            if (GameController* game = GameController::instance()) {
                game->GeneratePointsCaption(points, tile.GetPosition(), id % 100);
            }
        }
    }
    // These come last, so CanDestroyChip has judged the cell with the layers it had before this
    // hit.
    tile.DestroyBox();
    tile.DestroyStone();
    tile.DestroyJellyBlob(-1);
    tile.DestroyGrass();
}
