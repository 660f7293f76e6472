#include "app/GameScenes.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Fader.h"
#include "app/PersistenceObject.h"
#include "board/BoardController.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "level/GameController.h"
#include "tests/support/ApplicationReset.h"

namespace {

using engine::Vector3;

class GameScenesTest : public ::testing::Test {
protected:
    GameScenesTest() {
        testing_support::ResetApplicationState();
        GameScenes::Register(engine());
    }

    engine::Engine& engine() { return runner.engine(); }
    // Runs until the level scene's board has settled.
    void PlayUntilSettled() {
        ASSERT_TRUE(runner.RunUntil(
            [] {
                const BoardController* board = BoardController::instance();
                return board != nullptr && !board->busy && board->grid.rows() > 0;
            },
            600));
    }
    // World corners of the board's used cells, frame not included.
    struct Extent {
        float left, right, bottom, top;
    };
    static Extent BoardExtent() {
        const BoardController& board = *BoardController::instance();
        const float half = static_cast<float>(board.Dim()) / 2.0f;
        const Vector3 low = board.transform().TransformPoint({-half, -half, 0.0f});
        const Vector3 high = board.transform().TransformPoint({half, half, 0.0f});
        return {low.x, high.x, low.y, high.y};
    }

    engine::TempDataFolder dataFolder;  // the game may save its profile
    engine::HeadlessRunner runner;
};

// The loading screen hands over to the level scene through the curtain: the level scene
// plays the level the application object made active, and its level starts once the scene's
// curtain has opened.
TEST_F(GameScenesTest, FirstSceneLeadsToTheLevelSceneThroughTheCurtain) {
    ASSERT_TRUE(engine().scenes().LoadScene(GameScenes::FirstScene()));
    ASSERT_TRUE(runner.RunUntil(
        [this] { return engine().scenes().activeScene() == GameScenes::kCoreGame; }, 120));
    ASSERT_NE(Fader::instance(), nullptr);
    EXPECT_FALSE(Fader::instance()->FadedOut());
    EXPECT_EQ(PersistenceObject::instance()->actualScene, GameScenes::kCoreGame);
    ASSERT_NE(GameController::instance(), nullptr);
    EXPECT_FALSE(GameController::instance()->IsLevelStarted());

    ASSERT_TRUE(runner.RunUntil([] { return GameController::instance()->IsLevelStarted(); }, 60));
    EXPECT_TRUE(Fader::instance()->FadedOut());
    PlayUntilSettled();
    EXPECT_EQ(GameController::instance()->levelNumber, GameScenes::kFirstLevel);
    EXPECT_EQ(GameController::instance()->moves, 20);  // level 1's moves
}

// Started on its own, as a developer or the window's checks do, the level scene plays the
// first level, and the process's first curtain does not hold the level back.
TEST_F(GameScenesTest, ALevelSceneStartedOnItsOwnPlaysTheFirstLevelAtOnce) {
    ASSERT_TRUE(engine().scenes().LoadScene(GameScenes::kCoreGame));
    runner.Step();
    ASSERT_NE(GameController::instance(), nullptr);
    EXPECT_TRUE(GameController::instance()->IsLevelStarted());
    EXPECT_EQ(GameController::instance()->levelNumber, GameScenes::kFirstLevel);
}

// The board with its frame fits the screen whichever way the screen is turned, centred
// where the camera looks; a narrow screen is filled across, a wide one from top to bottom.
TEST_F(GameScenesTest, LevelBoardFitsPortraitAndLandscapeScreens) {
    struct Case {
        int width, height;
        bool widthLimited;
    };
    const Case cases[] = {{540, 960, true},
                          {1080, 1920, true},
                          {960, 540, false},
                          {800, 800, true},
                          {2400, 1080, false}};
    ASSERT_TRUE(engine().scenes().LoadScene(GameScenes::kCoreGame));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine().screen().SetSize(c.width, c.height);
        PlayUntilSettled();
        runner.Step();  // a resize is fitted on the frame that sees it
        const engine::Vector2 view = engine().camera().viewSize();
        const Extent board = BoardExtent();
        const float frame = 0.25f * BoardController::instance()->transform().lossyScale().x;
        EXPECT_NEAR(board.left + board.right, 0.0f, 1e-4f);
        EXPECT_NEAR(board.top + board.bottom, 0.0f, 1e-4f);
        EXPECT_LT(board.right + frame, view.x / 2.0f);
        EXPECT_LT(board.top + frame, view.y / 2.0f);
        const float filled = c.widthLimited ? (board.right - board.left) / view.x
                                            : (board.top - board.bottom) / view.y;
        EXPECT_NEAR(filled, GameScenes::kBoardRoom, 1e-4f);
        // Everything the board draws is in the camera's range.
        const Vector3 caption =
            BoardController::instance()->transform().TransformPoint({0.0f, 0.0f, -60.0f});
        EXPECT_GT(caption.z, engine().camera().position().z);
    }
}

// A level whose used cells do not fill its grid is centred by its used cells.
TEST(FitBoardTest, ShiftedBoardIsCentredByItsUsedCells) {
    engine::Screen screen;
    screen.SetSize(540, 960);
    engine::Camera camera(screen);
    camera.SetPosition({1.0f, 2.0f, -100.0f});
    const GameScenes::BoardPlacement centred = GameScenes::FitBoard(camera, {8, 8}, 0, 0);
    const GameScenes::BoardPlacement shifted = GameScenes::FitBoard(camera, {8, 8}, -2, 2);
    EXPECT_FLOAT_EQ(centred.position.x, 1.0f);
    EXPECT_FLOAT_EQ(centred.position.y, 2.0f);
    // Two empty rows at the top push the used cells down: the board moves up a cell; two
    // empty columns at the right push them left: it moves right a cell.
    EXPECT_FLOAT_EQ(shifted.position.x, 1.0f + centred.scale);
    EXPECT_FLOAT_EQ(shifted.position.y, 2.0f + centred.scale);
    // Fewer used columns than rows on a narrow screen: the rows limit the cell size.
    const GameScenes::BoardPlacement tall = GameScenes::FitBoard(camera, {16, 8}, 0, 0);
    EXPECT_FLOAT_EQ(tall.scale, GameScenes::kBoardRoom * 10.0f / 16.0f);
}

}  // namespace
