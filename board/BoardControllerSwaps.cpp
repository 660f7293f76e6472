// The player's swap: press a cell and move onto, or tap, a neighbouring one.
#include <cmath>
#include <cstdlib>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "board/TileObjectScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"

void BoardController::UpdatePointerOver() {
    // Worked out from where the pointer is on every frame, for one tile at most: a tile that
    // still thought the pointer was on it would let one press select and swap at once.
    const engine::Vector2 world = engine().input().pointerWorldPosition();
    const engine::Vector3 local = transform().InverseTransformPoint(engine::Vector3(world, 0.0f));
    Tile* now = GetTileInDim(local.x, local.y);
    if (now == pointerOverTile_) {
        return;
    }
    if (pointerOverTile_ != nullptr) {
        if (TileObjectScript* script = pointerOverTile_->objectScript.get()) {
            script->over = false;
        }
    }
    pointerOverTile_ = now;
    if (now != nullptr) {
        if (TileObjectScript* script = now->objectScript.get()) {
            script->over = true;
        }
    }
}

void BoardController::Select(Tile* tile) {
    overTile = tile;
    if (engine::GameObject* highlight = selector.get(); highlight != nullptr && tile != nullptr) {
        const float z = highlight->transform().localPosition().z;
        highlight->transform().SetLocalPosition({tile->x(), tile->y(), z});
    }
}

namespace {
void ShowSelector(const engine::Ref<engine::GameObject>& selector, bool& shown, bool show) {
    if (shown == show) {
        return;
    }
    shown = show;
    if (engine::GameObject* highlight = selector.get()) {
        highlight->SetActive(show);
    }
}
}  // namespace

void BoardController::CheckSwap() {
    // A press that began on the interface (a button over the board) is not a swap.
    const bool held = engine().input().worldPointerHeld();
    if (!held) {
        overLock = false;
        if (overTile != nullptr) {
            ShowSelector(selector, selectorActive, true);
        }
    }
    if (overTile == nullptr) {
        ShowSelector(selector, selectorActive, false);
    }
    GameController* game = Game();
    if (!held || overLock || (game != nullptr && game->AnyWindowActive())) {
        return;
    }
    bool anyQualified = false;
    for (int r = 0; r < boardDim; ++r) {
        for (int c = 0; c < boardDim; ++c) {
            Tile* tile = grid(r, c);
            if (tile == nullptr || !tile->chip || !tile->CanSwapChip() || !tile->over() ||
                (game != nullptr && game->TutorialLockTile(r, c))) {
                continue;
            }
            anyQualified = true;
            if (overTile == nullptr) {
                Select(tile);
            } else if (overTile == tile) {
                // pressing the selected cell again
            } else if ((overTile->r == r && std::abs(overTile->c - c) == 1) ||
                       (overTile->c == c && std::abs(overTile->r - r) == 1)) {
                SwapTiles(*overTile, *tile);
                swapingTile1 = overTile;
                swapingTile2 = tile;
                sr1 = r;
                sc1 = c;
                sr2 = overTile->r;
                sc2 = overTile->c;
                overTile = nullptr;
                overLock = true;
                ShowSelector(selector, selectorActive, false);
            } else {
                Select(tile);
                ShowSelector(selector, selectorActive, false);
            }
            break;  // the first qualifying cell of a row is the one handled
        }
    }
    if (!anyQualified) {
        overTile = nullptr;
    }
}

void BoardController::SwapTiles(Tile& a, Tile& b) {
    std::unique_ptr<Chip> fromA = a.GetChip();
    std::unique_ptr<Chip> fromB = b.GetChip();
    a.SetChip(std::move(fromB), Chip::MOVE_SWAP, DIRECTION::DOWN);
    b.SetChip(std::move(fromA), Chip::MOVE_SWAP, DIRECTION::DOWN);
}

void BoardController::SwapTilesShuffle(Tile& a, Tile& b) {
    std::unique_ptr<Chip> fromA = a.GetChip();
    std::unique_ptr<Chip> fromB = b.GetChip();
    a.SetChip(std::move(fromB), Chip::MOVE_SHUFFLE, DIRECTION::LEFT);
    b.SetChip(std::move(fromA), Chip::MOVE_SHUFFLE, DIRECTION::RIGHT);
}

void BoardController::ForceSwap(int r1, int c1, int r2, int c2) {
    Tile* a = TileAt(r1, c1);
    Tile* b = TileAt(r2, c2);
    // A recorded swap can name cells this board does not have; it is not played.
    if (a == nullptr || b == nullptr || a == b) {
        return;
    }
    SwapTiles(*a, *b);
    swapingTile1 = a;
    swapingTile2 = b;
    sr1 = r1;
    sc1 = c1;
    sr2 = r2;
    sc2 = c2;
}
