#include "board/BoardController.h"

#include <algorithm>

#include "board/BoardTemplates.h"
#include "board/Chip.h"
#include "board/ChipDestroyer.h"
#include "board/GrassMaker.h"
#include "board/TemplateList.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "level/objectives/ThiefCharger.h"

namespace {
engine::Ref<BoardController> current;
}

BoardController* BoardController::instance() {
    return current.get();
}

engine::GameObject* BoardController::CreateObject(engine::Engine& engine) {
    BoardTemplates::Register(engine);
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = engine.CreateObject("Board");
    auto* board = object->AddComponent<BoardController>();
    BoardTemplates::Assign(*board);
    if (engine::GameObject* highlight =
            engine.Instantiate(BoardTemplates::kSelector, &object->transform())) {
        highlight->transform().SetLocalPosition({0.0f, 0.0f, -2.0f});
        highlight->SetActive(false);
        board->selector = highlight;
    }
    return object;
}

void BoardController::Created() {
    current = this;
}

void BoardController::OnDestroy() {
    ReleaseBoard();
    if (current.get() == this) {
        current = nullptr;
    }
}

// The pictures die with the board object; only the records are dropped here, while the
// objects they point at are still whole.
void BoardController::ReleaseBoard() {
    destroyers.clear();
    overTile = swapingTile1 = swapingTile2 = handPowerupTile = nullptr;
    pointerOverTile_ = nullptr;
    grid = Array2D<Tile*>();
    tiles_.clear();
}

GameController* BoardController::Game() const {
    return GameController::instance();
}

void BoardController::SetDim(int dim) {
    boardDim = std::clamp(dim, kMinBoardDim, kMaxBoardDim);
}

// The object stays where it stands in the world; its caller places it in board space
// afterwards when it wants a board position.
void BoardController::PinToBoard(engine::GameObject& object) {
    object.transform().SetParent(&transform(), true);
}

Tile* BoardController::TileAt(int r, int c) const {
    if (!Inside(r, c) || !grid.Contains(r, c)) {
        return nullptr;
    }
    return grid(r, c);
}

engine::Vector3 BoardController::CellPosition(int r, int c) const {
    const float half = static_cast<float>(boardDim) / 2.0f;
    return {static_cast<float>(c) - half + 0.5f, half - static_cast<float>(r) - 0.5f, 0.0f};
}

void BoardController::CreateBoard() {
    // A board built again (a tool or test reusing the scene) takes its old pictures away.
    for (const auto& tile : tiles_) {
        if (tile->chip) {
            tile->chip->DestroyObjects();
        }
        tile->DestroyObjects();
    }
    for (const auto& runner : destroyers) {
        runner->DestroyObjects();
    }
    DestroyFrame();
    ReleaseBoard();
    SetDim(boardDim);
    const int dim = boardDim;
    grid = Array2D<Tile*>(dim, dim, nullptr);
    for (Array2D<int32_t>* table :
         {&matchTable, &tempTable, &tempTable2, &tempTable3, &tempTable4, &tempTable5, &tempTable6,
          &tempTable7, &powerupTable, &shufflerGrid}) {
        *table = Array2D<int32_t>(dim, dim, 0);
    }
    // Landing sounds are spaced on the game clock, which starts again with a new engine.
    Chip::dropSoundTime = 0.0f;
    // The new board starts without the old one's reshuffles in a row, a reshuffle under way
    // (its cells belong to the old board) or a hint pointing at old cells.
    noMovesCounter = 0;
    needCheckNoMoves = false;
    handPowerupId = 0;
    handPowerupPer = 0.0f;
    handPowerupDPer = 0.0f;
    handPowerupSpeed = 0.0f;
    handPowerupPositions.clear();
    if (engine::GameObject* arrow = tip.get()) {
        engine().Destroy(arrow);
    }
    tip = nullptr;
    tipShowed = false;
    // Nor with what the old one owed its creators: its colours, its controlled draws, the
    // fruits, the coin and the thief it had promised.
    availableChips.clear();
    controlledCreators = false;
    newFruitsToGenerate = 0;
    canGenerateNewFruit = false;
    canGenerateNewCoin = false;
    canGenerateNewThief = false;
    ResetTurns();
}

// Thief tokens and ivy growing on the old board would land on the new one's cells. The forced
// ivy stays: it was set for the board being built.
void BoardController::ResetTurns() {
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& object = child->gameObject();
        if (object.GetComponent<ThiefCharger>() != nullptr ||
            object.GetComponent<GrassMaker>() != nullptr) {
            engine().Destroy(&object);
        }
    }
    needCheckThiefsCounters = false;
    stolenMovesCounter = 0;
    needCheckGrasses = false;
    grassesPositions.clear();
    grassMakersCount = 0;
    lockNextGlobalCaption = false;
}

std::vector<Tile*> BoardController::GetBlock(int r, int c) const {
    std::vector<Tile*> block;
    for (int rr = r - 1; rr <= r + 1; ++rr) {
        for (int cc = c - 1; cc <= c + 1; ++cc) {
            if (Tile* tile = TileAt(rr, cc)) {
                block.push_back(tile);
            }
        }
    }
    return block;
}

// --- Edge rows and columns ------------------------------------------------------------------

namespace {

struct EmptyEdges {
    int top = 0, bottom = 0, left = 0, right = 0;
};

EmptyEdges CountEmptyEdges(const Array2D<Tile*>& grid) {
    const int rows = grid.rows();
    const int cols = grid.columns();
    auto rowEmpty = [&](int r) {
        for (int c = 0; c < cols; ++c) {
            if (grid(r, c) != nullptr) {
                return false;
            }
        }
        return true;
    };
    auto colEmpty = [&](int c) {
        for (int r = 0; r < rows; ++r) {
            if (grid(r, c) != nullptr) {
                return false;
            }
        }
        return true;
    };
    EmptyEdges edges;
    while (edges.top < rows && rowEmpty(edges.top)) {
        ++edges.top;
    }
    while (edges.bottom < rows && rowEmpty(rows - 1 - edges.bottom)) {
        ++edges.bottom;
    }
    while (edges.left < cols && colEmpty(edges.left)) {
        ++edges.left;
    }
    while (edges.right < cols && colEmpty(cols - 1 - edges.right)) {
        ++edges.right;
    }
    return edges;
}

}  // namespace

VectorGeneric2<int> BoardController::NormalizedDims() const {
    const EmptyEdges edges = CountEmptyEdges(grid);
    const int rows = std::max(grid.rows() - edges.top - edges.bottom, 0);
    const int cols = std::max(grid.columns() - edges.left - edges.right, 0);
    return {std::max(rows, 8), std::max(cols, 8)};
}

int BoardController::ShiftRows() const {
    const EmptyEdges edges = CountEmptyEdges(grid);
    return edges.bottom - edges.top;
}

int BoardController::ShiftCols() const {
    const EmptyEdges edges = CountEmptyEdges(grid);
    return edges.right - edges.left;
}

// --- Chips -----------------------------------------------------------------------------------

void BoardController::PlayChipDestroyParticles(engine::Vector3 pos, int id) {
    if (id == 502) {
        return;
    }
    std::string name;
    if (id >= 451 && id <= 453) {
        name = TemplateAt(bushDestroyParticlesTemplate, id - 451);
    } else if (id == 4) {
        name = TemplateAt(chipDestroyParticlesTemplate, 3);
    } else if (id == 5) {
        name = TemplateAt(chipDestroyParticlesTemplate, 2);
    } else if (id == 6) {
        name = TemplateAt(chipDestroyParticlesTemplate, 1);
    } else {
        name = TemplateAt(chipDestroyParticlesTemplate, 0);
    }
    if (name.empty()) {
        return;
    }
    if (engine::GameObject* burst = engine().Instantiate(name, &transform())) {
        burst->transform().SetLocalPosition({pos.x, pos.y, -15.0f});
        burst->transform().SetLocalScale(1.0f);
        engine().Destroy(burst, 2.0);
    }
}

bool BoardController::FreePlainChip(const Tile& tile) const {
    return tile.chip && tile.chip->id <= 6 && !tile.chip->isMushroom && !tile.chip->isThief &&
           tile.chainLevel <= 0 && tile.boxLevel <= 0 && tile.jellyBlobLevel <= 0 &&
           tile.stoneLevel <= 0 && !tile.grass && !tile.monsterTile;
}

std::vector<Chip*> BoardController::FreePlainChips() const {
    std::vector<Chip*> chips;
    for (const Tile* tile : grid) {
        if (tile != nullptr && FreePlainChip(*tile)) {
            chips.push_back(tile->chip.get());
        }
    }
    return chips;
}

void BoardController::AnimateChipsAfterBusy() {
    const std::vector<Chip*> chips = FreePlainChips();
    if (chips.empty()) {
        return;
    }
    chips[static_cast<size_t>(engine().random().Range(0, static_cast<int>(chips.size())))]
        ->PlaySkeletonAnimationVision();
}

void BoardController::AnimateChipsBlink(int count) {
    std::vector<Chip*> chips = FreePlainChips();
    if (count <= 0 || static_cast<int>(chips.size()) < count) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int index = engine().random().Range(0, static_cast<int>(chips.size()));
        chips[static_cast<size_t>(index)]->PlaySkeletonAnimationBlink();
        chips.erase(chips.begin() + index);
    }
}
