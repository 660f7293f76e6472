// What a monster's attack does to a cell when it lands. A layer the monster adds is one more
// for the player to clear, so it goes back onto the level's objective of its kind.
#include <memory>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "common/ChipId.h"
#include "level/GameController.h"

namespace {

void CountBack(GameController* game, OBJECTIVE_ID id) {
    if (game != nullptr) {
        game->IncreaseObjective(static_cast<int>(id));
    }
}

}  // namespace

void BoardController::GiltTile(int r, int c) {
    if (Tile* tile = TileAt(r, c); tile != nullptr && tile->AddGoo()) {
        CountBack(Game(), OBJECTIVE_ID::GOLD_TILES);
    }
}

void BoardController::FrozeTile(int r, int c) {
    if (Tile* tile = TileAt(r, c); tile != nullptr && tile->AddBox()) {
        CountBack(Game(), OBJECTIVE_ID::BOX);
    }
}

void BoardController::CageTile(int r, int c) {
    if (Tile* tile = TileAt(r, c); tile != nullptr && tile->AddChain()) {
        CountBack(Game(), OBJECTIVE_ID::CHAIN);
    }
}

void BoardController::StoneTile(int r, int c) {
    if (Tile* tile = TileAt(r, c)) {
        tile->AddStone();
    }
}

void BoardController::BurnChip(int r, int c) {
    if (Tile* tile = TileAt(r, c)) {
        tile->DestroyChipImmediately();
    }
}

void BoardController::RobTile(int r, int c) {
    BurnChip(r, c);
}

void BoardController::FlowerTile(int r, int c) {
    SetChip(r, c, static_cast<int>(CHIP_ID::BUSH1), false, false, 0);
}

void BoardController::SetChip(int r, int c, int id, bool isMushroom, bool isThief,
                              int thiefCounter) {
    Tile* tile = TileAt(r, c);
    if (tile == nullptr) {
        return;
    }
    const engine::Vector3 at = tile->GetPosition();
    tile->SetChip(std::make_unique<Chip>(*this, id, at.x, at.y, isMushroom, isThief, thiefCounter),
                  Chip::NO_MOVE, DIRECTION::DOWN);
}

void BoardController::TornadoEffect() {
    needCheckNoMoves = true;
    Shuffle();
}
