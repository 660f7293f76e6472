/*
 * Moves one projectile along a straight path and hits tiles by watching which one lies under it.
 * The constructor fixes the path and makes the picture; each Update raises the speed, advances
 * per[0], looks at the tile below and moves the picture. Since a tile is hit when the projectile
 * moves off it, overTile carries the tile of the frame before. Once the hitting part is over the
 * picture flies on to the end and is then removed.
 */
#include "board/LineChipDestroyer.h"

#include "board/BoardController.h"
#include "board/LineChipDestroyerObjectScript.h"
#include "board/Tile.h"
#include "common/Library.h"
#include "engine/core/GameObject.h"

namespace {
constexpr float kDepth = -55.0f;
}

LineChipDestroyer::LineChipDestroyer(BoardController& board, float px, float py, int row,
                                     int column, DIRECTION dir, int id, bool paints)
    : ChipDestroyer(board), direction(dir) {
    greener = paints;
    r = row;
    c = column;
    startPosition = {px, py, kDepth};
    // Without a picture the projectile still flies and hits, only unseen.
    if (engine::GameObject* object = MakePicture(board.lineDestroyerTemplate, startPosition)) {
        auto* view = object->AddComponent<LineChipDestroyerObjectScript>();
        objectScript = view;
        view->SetParticlesColor(id);
    }
    endPosition = startPosition;
    switch (direction) {
        case DIRECTION::UP:
            endPosition.y += maxDist;
            break;
        case DIRECTION::DOWN:
            endPosition.y -= maxDist;
            break;
        case DIRECTION::RIGHT:
            endPosition.x += maxDist;
            break;
        case DIRECTION::LEFT:
            endPosition.x -= maxDist;
            break;
    }
    per[0] = 0.0f;
    dPer[0] = 1.0f;
    // Update adds to this before using it, so the first step is 0.0004 and the second 0.00055.
    speed = 0.00025f;
}

void LineChipDestroyer::Update() {
    if (destroyed) {
        return;
    }
    // The step grows once per frame whatever the frame time; the progress follows the clock.
    speed += 0.00015f;
    per[0] = Library::UpdatePer(per[0], dPer[0], speed);
    const float t = per[0];
    const engine::Vector3 at{startPosition.x + (endPosition.x - startPosition.x) * t,
                             startPosition.y + (endPosition.y - startPosition.y) * t, kDepth};
    // A quarter of maxDist is 12.5 board units.
    if (per[0] >= 0.25f) {
        active = false;
    } else if (active) {
        // Only a runner still in flight over the board looks at the cell under it: once spent
        // it hits nothing more.
        Tile* found = board_.GetTileInDim(at.x, at.y);
        // On the first pass overTile is null, so the starting tile is only remembered. A null
        // `found` also counts as leaving, so the last tile before the edge is hit too.
        if (overTile != nullptr && overTile != found) {
            HitTile(*overTile);
        }
        overTile = found;
    }
    if (engine::GameObject* object = sceneObject.get()) {
        object->transform().SetLocalPosition(at);
    }
    if (per[0] >= 1.0f) {
        destroyed = true;
        DestroyObjects();
    }
}
