#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "level/LevelDefinition.h"

class BoardController;
class GameController;

namespace testing_support {

// The level scene as the game puts it together (LevelScene::Build), headless, on a screen of
// the size given, for the tests of its layout and its wiring. Start starts a level as the scene
// start does (GameController::StartLevel: the level built, its backgrounds and monster loaded,
// its objective slots and stars placed and the screen laid out) and runs one frame.
//
//     LevelSceneHarness h(720, 960);
//     h.Start("objective: 1 10\n1 2 3\n2 3 1\n3 1 2\n");
//     EXPECT_EQ(h.game().guiMode, GUI_MODE::PORTRAIT);
class LevelSceneHarness {
public:
    // `beforeBuild` runs on the new process's state, before the scene is built (a profile that
    // has passed a level, say, for the buttons that look at it as they are made).
    explicit LevelSceneHarness(int width = 540, int height = 960,
                               const std::function<void()>& beforeBuild = {});
    LevelSceneHarness(const LevelSceneHarness&) = delete;
    LevelSceneHarness& operator=(const LevelSceneHarness&) = delete;

    // A level in the board text form (a bad text fails the test), or a record.
    void Start(std::string_view text, int levelNumber = 1);
    void Start(const LevelDefinition& level, int levelNumber = 1);

    engine::HeadlessRunner& runner() { return runner_; }
    engine::Engine& engine() { return runner_.engine(); }
    GameController& game() const { return *game_; }
    BoardController& board() const;

    // The world rectangle of the board's used cells, its frame left out.
    struct Extent {
        float left, right, bottom, top;
    };
    Extent UsedCells() const;

private:
    engine::TempDataFolder dataFolder_;
    engine::HeadlessRunner runner_;
    GameController* game_ = nullptr;
};

}  // namespace testing_support
