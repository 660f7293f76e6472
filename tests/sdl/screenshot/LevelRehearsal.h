#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// The level scene played headless in the test's own process with the seed, screen size and
// pointer script a window run gets, so the test knows what the window must show: the game is
// deterministic for a seed, and the window feeds the pointer into the same frames.
class LevelRehearsal {
public:
    struct Cell {
        int r = 0;
        int c = 0;
        engine::Vector3 world;   // the cell's centre
        std::string chipSprite;  // empty without a chip
        std::string tileSprite;  // the cell's background
    };
    struct Swap {
        int r1, c1, r2, c2;
    };

    LevelRehearsal(uint32_t seed, int width, int height);
    // Another scene of a level the window can start (a check scene of the level scene).
    LevelRehearsal(uint32_t seed, int width, int height, const std::string& scene);
    ~LevelRehearsal();
    LevelRehearsal(const LevelRehearsal&) = delete;
    LevelRehearsal& operator=(const LevelRehearsal&) = delete;

    // Frames until the pointer script has been played and the board is at rest: settled, no
    // token in flight, no caption or spark left over it. False when that takes longer than
    // `maxFrames`.
    bool RunUntilQuiet(uint64_t maxFrames);
    // Frames until `condition` holds after one; false when it still does not after
    // `maxFrames`.
    bool RunUntil(const std::function<bool()>& condition, uint64_t maxFrames);
    // A swap of neighbours that lines up three, or none.
    std::optional<Swap> FindLineSwap() const;
    // The player's drag for `swap` as a pointer script starting at `frame`, fed into this run
    // as the window feeds it.
    std::string Script(const Swap& swap, uint64_t frame);

    uint64_t frame() const;
    int moves() const;
    // Width of a cell in world units.
    float cellSize() const;
    std::vector<Cell> Cells() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
