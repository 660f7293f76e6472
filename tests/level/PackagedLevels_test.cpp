// The first packaged levels: each loads, lays out and plays move by move.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/BoardController.h"
#include "board/Chip.h"
#include "board/Tile.h"
#include "level/GameController.h"
#include "level/LevelManager.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

struct Swap {
    int r1, c1, r2, c2;
};

// Whether the chip `id` at (r, c) would stand in a line of three, with (r, c) itself and
// (skipR, skipC) taken as holding what the swap puts there.
bool WouldLine(const BoardController& board, int r, int c, int id, int skipR, int skipC,
               int skipId) {
    auto at = [&](int rr, int cc) -> int {
        if (rr == skipR && cc == skipC) {
            return skipId;
        }
        const Tile* tile = board.TileAt(rr, cc);
        return tile && tile->chip && tile->CanMatchChip() ? tile->chip->id : -1;
    };
    for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
        int run = 1;
        for (int k = 1; k <= 2 && Chip::ChipsMatches(at(r + dr * k, c + dc * k), id); ++k) {
            ++run;
        }
        for (int k = 1; k <= 2 && Chip::ChipsMatches(at(r - dr * k, c - dc * k), id); ++k) {
            ++run;
        }
        if (run >= 3) {
            return true;
        }
    }
    return false;
}

std::optional<Swap> FindSwap(const BoardController& board) {
    for (int r = 0; r < board.Dim(); ++r) {
        for (int c = 0; c < board.Dim(); ++c) {
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const Tile* a = board.TileAt(r, c);
                const Tile* b = board.TileAt(r + dr, c + dc);
                if (!a || !b || !a->chip || !b->chip || !a->CanSwapChip() || !b->CanSwapChip()) {
                    continue;
                }
                const int ia = a->chip->id;
                const int ib = b->chip->id;
                if (WouldLine(board, r + dr, c + dc, ia, r, c, ib) ||
                    WouldLine(board, r, c, ib, r + dr, c + dc, ia)) {
                    return Swap{r, c, r + dr, c + dc};
                }
            }
        }
    }
    return std::nullopt;
}

TEST(PackagedLevelsTest, TheFirstTenLevelsLoadAndPlay) {
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::optional<LevelDefinition> level =
            LevelManager::LoadLevel("level" + std::to_string(n));
        ASSERT_TRUE(level);
        BoardHarness h(static_cast<uint32_t>(n));
        h.Load(*level);
        const int moves = h.game().moves;
        int played = 0;
        // The level controller sees a settled board one frame later, and may find it won.
        for (; played < 5 && (h.runner().Step(), !h.game().IsLevelFinished()); ++played) {
            const std::optional<Swap> swap = FindSwap(h.board());
            ASSERT_TRUE(swap) << h.Board();
            h.Drag(swap->r1, swap->c1, swap->r2, swap->c2);
        }
        EXPECT_EQ(h.game().moves, moves - played);
        EXPECT_GT(h.game().points, 0);
    }
}

}  // namespace
