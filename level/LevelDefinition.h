#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/Array2D.h"

// One level as the level files store it: the board's size and per-cell grids, the
// creators' queues, the colours, objectives, moves, star thresholds, and the generators,
// thieves and monster. Grids are [row, column], row 0 at the top.
struct LevelDefinition {
    int32_t boardDim = 0;
    Array2D<bool> isTile;
    Array2D<bool> chipCreator;
    Array2D<bool> fruitsCatcher;
    Array2D<bool> grass;
    Array2D<bool> monsterTile;
    Array2D<bool> greenTile;
    Array2D<int32_t> chipId;
    Array2D<int32_t> gooLevel;
    Array2D<int32_t> boxLevel;
    Array2D<int32_t> stoneLevel;
    Array2D<int32_t> chainLevel;
    Array2D<int32_t> jellyBlobLevel;
    // A creator cell's chips to emit first, in order; no list where there is none.
    Array2D<std::optional<std::vector<int32_t>>> creatorQueue;
    std::vector<int32_t> availableChips;
    std::array<int32_t, 2> objective1{};
    std::array<int32_t, 2> objective2{};
    std::array<int32_t, 2> objective3{};
    int32_t moves = 0;
    int32_t star1 = 0;
    int32_t star2 = 0;
    int32_t star3 = 0;
    bool shortFinisher = false;
    bool generateFruits = false;
    bool generateBush = false;
    bool generateMushrooms = false;
    bool generateThiefs = false;
    bool haveMonster = false;
    float bushPropability = 0.0f;
    float mushroomsPropability = 0.0f;
    float thiefsPropability = 0.0f;
    std::array<int32_t, 2> thiefsParams{};
    std::array<int32_t, 7> monsterParams{};

    LevelDefinition() = default;
    // Every grid `dim` × `dim`, all false and 0, no creator lists.
    explicit LevelDefinition(int32_t dim)
        : boardDim(dim),
          isTile(dim, dim),
          chipCreator(dim, dim),
          fruitsCatcher(dim, dim),
          grass(dim, dim),
          monsterTile(dim, dim),
          greenTile(dim, dim),
          chipId(dim, dim),
          gooLevel(dim, dim),
          boxLevel(dim, dim),
          stoneLevel(dim, dim),
          chainLevel(dim, dim),
          jellyBlobLevel(dim, dim),
          creatorQueue(dim, dim) {}

    bool operator==(const LevelDefinition&) const = default;
};
