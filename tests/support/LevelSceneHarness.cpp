/*
 * Assembles the complete level scene on a chosen screen size and measures the board that results.
 * The constructor resets the process-wide state, runs the test's own preparation, then sets up
 * screen and camera before building; a level exists only after Start, which both forms end by
 * running a single frame without waiting for the board to settle.
 */
#include "tests/support/LevelSceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameScenes.h"
#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Tile.h"
#include "level/GameController.h"
#include "level/LevelScene.h"
#include "tests/support/ApplicationReset.h"

namespace testing_support {

LevelSceneHarness::LevelSceneHarness(int width, int height,
                                     const std::function<void()>& beforeBuild) {
    // The reset must come before the hook, or it would wipe the profile the hook prepares.
    ResetApplicationState();
    if (beforeBuild) {
        beforeBuild();
    }
    engine().screen().SetSize(width, height);
    engine().camera().SetPosition(GameScenes::kLevelCameraPosition);
    engine().camera().SetOrthographicSize(GameScenes::kLevelCameraSize);
    game_ = &LevelScene::Build(engine());
}

BoardController& LevelSceneHarness::board() const {
    return *BoardController::instance();
}

void LevelSceneHarness::Start(std::string_view text, int levelNumber) {
    engine::Result<LevelDefinition> level = BoardText::Parse(text);
    ASSERT_TRUE(level.ok()) << level.error();
    Start(level.value(), levelNumber);
}

void LevelSceneHarness::Start(const LevelDefinition& level, int levelNumber) {
    game_->StartLevel(level, levelNumber);
    runner_.Step();
}

LevelSceneHarness::Extent LevelSceneHarness::UsedCells() const {
    const BoardController& b = board();
    // Starts inside out, so the first tile replaces all four sides. A board without tiles returns
    // these values unchanged.
    Extent extent{1e9f, -1e9f, 1e9f, -1e9f};
    const float half = 0.5f;
    for (int r = 0; r < b.Dim(); ++r) {
        for (int c = 0; c < b.Dim(); ++c) {
            if (b.TileAt(r, c) == nullptr) {
                continue;
            }
            const engine::Vector3 centre = b.CellPosition(r, c);
            // Corners lie half a unit from the centre: centre (1, 2) spans (0.5, 1.5) to (1.5,
            // 2.5) before the board's transform.
            const engine::Vector3 low =
                b.transform().TransformPoint({centre.x - half, centre.y - half, 0.0f});
            const engine::Vector3 high =
                b.transform().TransformPoint({centre.x + half, centre.y + half, 0.0f});
            extent.left = std::min(extent.left, low.x);
            extent.bottom = std::min(extent.bottom, low.y);
            extent.right = std::max(extent.right, high.x);
            extent.top = std::max(extent.top, high.y);
        }
    }
    return extent;
}

}  // namespace testing_support
