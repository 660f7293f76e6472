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
#include "tests/support/TitleScreenPass.h"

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
    // World corners of the board's cells, frame not included.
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

// The loading screen hands over to the title screen through the curtain, and Play there to the
// level scene by way of the map: the level scene plays the level the application object made
// active, and its level starts once the scene's curtain has opened.
TEST_F(GameScenesTest, FirstSceneLeadsThroughTheTitleScreenToTheLevelScene) {
    const testing_support::TitleScreenPass title;
    ASSERT_TRUE(engine().scenes().LoadScene(GameScenes::FirstScene()));
    ASSERT_TRUE(runner.RunUntil(
        [this] { return engine().scenes().activeScene() == TitleScreenController::kScene; }, 120));
    EXPECT_EQ(PersistenceObject::instance()->actualScene, TitleScreenController::kScene);
    ASSERT_TRUE(testing_support::TitleScreenPass::PressPlay(runner, 60));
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

// The level scene lays itself out for the screen it starts on, and a screen turned during play
// is laid out again on the very next frame: the other layout's panels, the board resized
// between them, the objective slots where they were in their panels.
TEST_F(GameScenesTest, ATurnedScreenIsLaidOutAgainOnTheNextFrame) {
    ASSERT_TRUE(engine().scenes().LoadScene(GameScenes::kCoreGame));
    PlayUntilSettled();
    GameController& game = *GameController::instance();
    const BoardController& board = *BoardController::instance();
    ASSERT_EQ(game.guiMode, GUI_MODE::PORTRAIT);
    const float portraitScale = board.transform().localScale().x;
    const Vector3 slot = game.objectivesPortrait[0]->transform().parent()->localPosition();
    const Extent upright = BoardExtent();
    EXPECT_LT(upright.top, game.portraitBumperTop->transform().position().y + 1e-4f);
    EXPECT_GT(upright.bottom, game.portraitBumperBottom->transform().position().y - 1e-4f);

    engine().screen().SetSize(960, 540);
    runner.Step();
    EXPECT_EQ(game.guiMode, GUI_MODE::LANDSCAPE_NARROW);
    EXPECT_EQ(game.lastScreenSize.x, 960.0f);
    EXPECT_EQ(game.mainPanelPortrait->transform().position().z, -1000.0f);
    EXPECT_NE(game.mainPanelLandscape->transform().position().z, -1000.0f);
    const Extent wide = BoardExtent();
    EXPECT_GT(wide.left, game.landscapeBumperLeft->transform().position().x - 1e-4f);
    EXPECT_LT(wide.right, game.landscapeBumperRight->transform().position().x + 1e-4f);
    EXPECT_NEAR(wide.top - wide.bottom, 9.0f, 1e-3f) << "90% of the screen's height";
    EXPECT_EQ(game.objectivesPortrait[0]->transform().parent()->localPosition(), slot);

    engine().screen().SetSize(540, 960);
    runner.Step();
    EXPECT_EQ(game.guiMode, GUI_MODE::PORTRAIT);
    EXPECT_FLOAT_EQ(board.transform().localScale().x, portraitScale);
    // Everything the board draws is in the camera's range.
    const Vector3 caption = board.transform().TransformPoint({0.0f, 0.0f, -60.0f});
    EXPECT_GT(caption.z, engine().camera().position().z);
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
