#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProfileManager.h"
#include "board/BoardController.h"
#include "board/powerups/HandPowerups.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "level/buttons/LevelPressGate.h"
#include "level/buttons/PowerupButton.h"
#include "tests/support/PowerupHarness.h"

namespace {

using testing_support::PowerupHarness;

// One horizontal move at the top left and nothing else lines up; (1, 1) is a plain gem that
// every powerup works on, (3, 3) a hedgehog that the rainbow refuses.
constexpr const char* kBoard = "moves: 9\n1 2 1 1\n2 3 4 5\n3 4 5 6\n4 5 6 7\n";

constexpr const char* kNames[] = {"Hammer", "Shuffler", "Infuse", "Clonner", "Rainbower"};

// A tip on screen keeps a picked powerup picked through releases that use nothing, so that
// the board's side of it shows.
struct TipShown {
    TipShown() {
        LevelPressGate::tutorialView.tipShown = [] { return true; };
    }
    ~TipShown() { LevelPressGate::tutorialView = {}; }
};

TEST(BoardControllerHandPowerupsTest, EveryUseTakesOneSavesItAndReportsIt) {
    for (int id = 1; id <= HandPowerups::kCount; ++id) {
        SCOPED_TRACE(kNames[id - 1]);
        PowerupHarness p;
        p.Load(kBoard);
        BoardController& board = p.board();
        GameController& game = p.game();
        board.forceTipAfterBadMovesCounter = 1;
        game.ShortMoveTipTime();
        const int moves = game.moves;

        p.Select(id);
        p.h().runner().Step();
        EXPECT_TRUE(board.busy) << "a picked powerup holds the swaps back";
        p.ReleaseOver(1, 1);
        EXPECT_EQ(board.handPowerupId, id);
        EXPECT_TRUE(board.needCheckNoMoves);
        EXPECT_EQ(board.forceTipAfterBadMovesCounter, 0);
        EXPECT_FLOAT_EQ(game.tipShowTime, 20.0f);
        EXPECT_TRUE(game.tutorialFlag_powerupUsed);
        EXPECT_EQ(game.powerupUsesCount, 1);
        for (bool landscape : {false, true}) {
            EXPECT_FALSE(p.Button(id, landscape).IsSelected());
            EXPECT_EQ(p.Button(id, landscape).count, 2) << "the button shows what is left";
        }
        ASSERT_TRUE(p.RunUntilEnded());
        ASSERT_TRUE(p.h().RunUntilSettled());

        for (int other = 1; other <= HandPowerups::kCount; ++other) {
            const int taken = other == id ? 1 : 0;
            EXPECT_EQ(p.Count(other), 3 - taken) << other;
            EXPECT_EQ(p.SavedCount(other), 3 - taken) << other;
            EXPECT_EQ(p.Delta(other), -taken) << other;
        }
        EXPECT_EQ(p.UseReports(),
                  std::vector<std::string>{std::string("PowerupUse_") + kNames[id - 1]});
        EXPECT_EQ(game.moves, moves) << "a powerup spends no move";
        EXPECT_EQ(game.powerupUsesCount, 1);
    }
}

// Released off the board, over a cell the powerup does nothing to, while a window is open, or
// with none of it left in the profile (a merged profile took the last one while the button
// still showed it): nothing is taken, saved, reported or done, and the powerup stays picked.
TEST(BoardControllerHandPowerupsTest, AReleaseThatUsesNothingTakesNothing) {
    enum class Release { kOffBoard, kRefusedCell, kWindowOpen, kNoneLeft };
    struct Case {
        const char* name;
        Release release;
    };
    const Case cases[] = {
        {"off the board", Release::kOffBoard},
        {"a rainbow over the hedgehog", Release::kRefusedCell},
        {"a window open", Release::kWindowOpen},
        {"none left", Release::kNoneLeft},
    };
    const int rainbow = HandPowerups::kRainbow;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TipShown tip;
        PowerupHarness p;
        p.Load(kBoard);
        const std::string before = p.h().Board();
        p.Select(rainbow);
        switch (c.release) {
            case Release::kOffBoard:
                p.ReleaseOffBoard();
                break;
            case Release::kRefusedCell:
                p.ReleaseOver(3, 3);
                break;
            case Release::kWindowOpen:
                p.game().outOfMovesWindow->SetActive(true);
                p.ReleaseOver(1, 1);
                p.game().outOfMovesWindow->SetActive(false);
                break;
            case Release::kNoneLeft:
                ProfileManager::instance().profile.powerups[rainbow - 1] = 0;
                p.ReleaseOver(1, 1);
                break;
        }
        EXPECT_EQ(p.board().handPowerupId, 0);
        EXPECT_EQ(p.board().handPowerupTile, nullptr);
        EXPECT_TRUE(p.Button(rainbow).IsSelected());
        EXPECT_EQ(p.Count(rainbow), c.release == Release::kNoneLeft ? 0 : 3);
        EXPECT_EQ(p.SavedCount(rainbow), 3) << "nothing saved";
        EXPECT_EQ(p.Delta(rainbow), 0);
        EXPECT_TRUE(p.UseReports().empty());
        EXPECT_FALSE(p.game().tutorialFlag_powerupUsed);
        EXPECT_EQ(p.game().powerupUsesCount, 0);
        p.h().runner().Step(30);
        EXPECT_EQ(p.h().Board(), before);

        // The next release over a cell it works on uses it, while there is one to use.
        p.ReleaseOver(1, 1);
        EXPECT_EQ(p.board().handPowerupId, c.release == Release::kNoneLeft ? 0 : rainbow);
    }
}

}  // namespace
