// The move hint: an arrow over a random line move, the chips of its cells jumping, until the
// player presses the board.
#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

constexpr float kTipDepth = -10.0f;

}  // namespace

std::optional<std::array<TilePosition, 2>> BoardController::GetTipPositions() {
    // Only line moves are hinted: a swap of two specials is left for the player to find.
    FillMoveTables();
    const std::optional<LineMove> move = Library::RandFromList(FindLineMoves());
    if (!move) {
        return std::nullopt;
    }
    const engine::Vector3 from = grid(move->r1, move->c1)->GetPosition();
    const engine::Vector3 to = grid(move->r2, move->c2)->GetPosition();
    return std::array<TilePosition, 2>{TilePosition(move->r1, move->c1, from.x, from.y, from.z, 0),
                                       TilePosition(move->r2, move->c2, to.x, to.y, to.z, 0)};
}

void BoardController::ShowTip() {
    const std::optional<std::array<TilePosition, 2>> cells = GetTipPositions();
    if (!cells) {
        return;
    }
    for (size_t i = 0; i < cells->size(); ++i) {
        const TilePosition& cell = (*cells)[i];
        Tile* tile = TileAt(cell.r, cell.c);
        Chip* chip = tile != nullptr ? tile->chip.get() : nullptr;
        if (chip != nullptr && chip->id >= 1 && chip->id <= 6 && !chip->isMushroom &&
            !chip->isThief) {
            chip->PlaySkeletonAnimationJump();
            tipTab[i] = {cell.r, cell.c};
        }
    }
    const TilePosition& first = (*cells)[0];
    const TilePosition& second = (*cells)[1];
    const std::string& arrow = first.r == second.r ? tipHorizontalTemplate : tipVerticalTemplate;
    engine::GameObject* object = engine().Instantiate(arrow, &transform());
    if (object != nullptr) {
        object->transform().SetLocalPosition({(first.position.x + second.position.x) / 2.0f,
                                              (first.position.y + second.position.y) / 2.0f,
                                              kTipDepth});
    }
    tip = object;
    tipShowed = true;
}
