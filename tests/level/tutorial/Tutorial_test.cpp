// The tutorial's tips on a real board: when a tip comes, what ends it, and what it locks while
// it is on screen.
#include "level/tutorial/Tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardController.h"
#include "engine/core/Engine.h"
#include "level/GameController.h"
#include "level/buttons/LevelPressGate.h"
#include "level/tutorial/TutorialOverlay.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/TutorialOnLevel.h"

namespace {

using testing_support::BoardHarness;
using testing_support::JoinTutorial;
using testing_support::OverlayOf;
using testing_support::SwapTip;
using testing_support::TapTip;

// Two moves and nothing lined up: swapping (0, 1) with (1, 1) lines up three 1s along the top
// row, swapping (3, 4) with (4, 4) three 2s along the bottom row.
constexpr const char* kBoard =
    "moves: 9\n"
    "1 2 1 3 4\n"
    "2 1 4 5 6\n"
    "3 4 5 6 1\n"
    "4 5 6 1 2\n"
    "5 6 2 2 3\n";
const std::vector<int> kTopMove{0, 1, 1, 1};
const std::vector<int> kBottomMove{3, 4, 4, 4};

// A point of the screen off the board, for taps that are only taps.
constexpr engine::Vector2 kOffBoard{0.0f, 4.5f};

struct Level {
    explicit Level(const char* board = kBoard) {
        h.Load(board);
        tutorial = &JoinTutorial(h.engine(), h.game());
    }
    TutorialOverlay& overlay() const { return OverlayOf(*tutorial); }
    int ShownId() const { return tutorial->actTip() != nullptr ? tutorial->actTip()->id : 0; }
    // A tip is on screen and has not started to leave.
    bool Active() const { return tutorial->actTip() != nullptr && tutorial->actTip()->active; }
    // Frames until the tip on screen is fully visible.
    bool RunUntilShown() {
        return h.runner().RunUntil([this] { return overlay().Alpha() == 1.0f; }, 100);
    }
    bool RunUntilGone() {
        return h.runner().RunUntil([this] { return !tutorial->AnyTipActive(); }, 100);
    }
    void Tap() { h.runner().TapAt(kOffBoard); }

    BoardHarness h;
    Tutorial* tutorial = nullptr;
};

// A level without tips (level 4 has none) is done with its tutorial from its first frame and
// locks nothing.
TEST(TutorialTest, ALevelWithoutTipsIsDoneAtOnceAndLocksNothing) {
    testing_support::LevelSceneHarness scene;
    scene.Start(kBoard, 4);
    const Tutorial& tutorial = *scene.game().tutorialScript;
    EXPECT_TRUE(tutorial.AllTipsDone());
    EXPECT_FALSE(tutorial.AnyTipActive());
    EXPECT_FALSE(tutorial.AnyTipInQueue());
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            EXPECT_FALSE(tutorial.LockTile(r, c)) << r << "," << c;
        }
    }
    for (int id = 1; id <= 5; ++id) {
        EXPECT_FALSE(tutorial.LockPowerup(id)) << id;
        EXPECT_FALSE(LevelPressGate::PowerupLocked(id)) << id;
    }
    EXPECT_FALSE(LevelPressGate::Now().tipShown);
}

// A tip waits while a move's cascade runs and comes on the frame the board settles, unless it
// may show while the board is busy.
TEST(TutorialTest, ATipWaitsForASettledBoardUnlessItMayShowWhileBusy) {
    for (const bool evenWhenBusy : {false, true}) {
        SCOPED_TRACE(evenWhenBusy ? "may show while busy" : "waits");
        Level level;
        level.h.Swap(kTopMove[0], kTopMove[1], kTopMove[2], kTopMove[3]);
        ASSERT_TRUE(level.h.runner().RunUntil([&] { return level.h.board().busy; }, 60));
        TutorialTip tip = TapTip(1);
        if (evenWhenBusy) {
            tip.ShowEvenWhenBoardIsBusy();
        }
        level.tutorial->tips.push_back(tip);
        int framesBusyAndShown = 0;
        bool shownOnSettling = false;
        for (int frame = 0; frame < 600 && level.h.board().busy; ++frame) {
            level.h.runner().Step();
            if (level.h.board().busy && level.tutorial->AnyTipActive()) {
                ++framesBusyAndShown;
            }
            shownOnSettling = level.tutorial->AnyTipActive();
        }
        ASSERT_FALSE(level.h.board().busy);
        EXPECT_TRUE(shownOnSettling) << "on the frame the board settled";
        if (evenWhenBusy) {
            EXPECT_GT(framesBusyAndShown, 0);
        } else {
            EXPECT_EQ(framesBusyAndShown, 0);
        }
    }
}

// What ends a tip counts only once the tip is fully visible: a spent move during the fade-in
// ends it on its first fully visible frame, a tap during the fade-in not at all, a tap once it
// is fully visible at once. A move spent before the tip came never ends it.
TEST(TutorialTest, ATipEndsOnlyOnceFullyVisibleAndOnlyOnWhatCameAfterIt) {
    {
        SCOPED_TRACE("a move spent before the tip came");
        Level level;
        level.h.game().tutorialFlag_matchMaked = true;
        level.tutorial->tips.push_back(SwapTip(1, kTopMove));
        level.h.runner().Step();
        ASSERT_EQ(level.ShownId(), 1);
        EXPECT_FALSE(level.h.game().tutorialFlag_matchMaked) << "cleared as the tip came";
        ASSERT_TRUE(level.RunUntilShown());
        level.h.runner().Step(30);
        EXPECT_TRUE(level.Active());
    }
    {
        SCOPED_TRACE("the tip's move made during the fade-in");
        Level level;
        level.tutorial->tips.push_back(SwapTip(1, kTopMove));
        level.h.runner().Step();
        level.h.Swap(kTopMove[0], kTopMove[1], kTopMove[2], kTopMove[3]);
        ASSERT_TRUE(
            level.h.runner().RunUntil([&] { return level.h.game().tutorialFlag_matchMaked; }, 20));
        ASSERT_LT(level.overlay().Alpha(), 1.0f);
        std::vector<float> alphaWhileActive;
        while (level.Active() && alphaWhileActive.size() < 100) {
            alphaWhileActive.push_back(level.overlay().Alpha());
            level.h.runner().Step();
        }
        EXPECT_EQ(level.overlay().Alpha(), 1.0f) << "hid on the first fully visible frame";
        for (float alpha : alphaWhileActive) {
            EXPECT_LT(alpha, 1.0f);
        }
    }
    {
        SCOPED_TRACE("taps");
        Level level;
        level.tutorial->tips.push_back(TapTip(1));
        level.h.runner().Step(3);
        level.Tap();
        ASSERT_TRUE(level.RunUntilShown());
        level.h.runner().Step(10);
        EXPECT_TRUE(level.Active()) << "tapped during the fade-in";
        level.h.runner().PressAt(kOffBoard);
        EXPECT_TRUE(level.Active()) << "a press is not a tap yet";
        level.h.runner().ReleaseAt(kOffBoard);
        EXPECT_FALSE(level.Active());
        EXPECT_TRUE(level.tutorial->AnyTipActive()) << "still on screen while it fades out";
    }
}

// While a tip is on screen, fade-out included, the board refuses every cell but the tip's
// own and the buttons every powerup but the tip's; the level's tutorial is done only once the
// last tip has gone.
TEST(TutorialTest, ATipLocksAllButItsCellsAndPowerupsUntilItHasGone) {
    Level level;
    TutorialTip tip = SwapTip(1, kTopMove);
    tip.AddEnabledPowerups({1});
    level.tutorial->tips.push_back(tip);
    level.h.runner().Step();
    ASSERT_TRUE(level.tutorial->AnyTipActive());
    EXPECT_FALSE(level.tutorial->AllTipsDone());
    EXPECT_TRUE(LevelPressGate::Now().tipShown);
    ASSERT_TRUE(level.RunUntilShown());

    auto expectLocks = [&](bool locked) {
        EXPECT_FALSE(level.h.game().TutorialLockTile(0, 1));
        EXPECT_FALSE(level.h.game().TutorialLockTile(1, 1));
        EXPECT_EQ(level.h.game().TutorialLockTile(4, 4), locked);
        EXPECT_EQ(level.h.game().TutorialLockTile(0, 2), locked);
        EXPECT_FALSE(LevelPressGate::PowerupLocked(1));
        for (int id = 2; id <= 5; ++id) {
            EXPECT_EQ(LevelPressGate::PowerupLocked(id), locked) << id;
        }
    };
    expectLocks(true);
    const int moves = level.h.game().moves;
    level.h.Drag(kBottomMove[0], kBottomMove[1], kBottomMove[2], kBottomMove[3]);
    EXPECT_EQ(level.h.game().moves, moves) << "a locked cell is no swap";
    EXPECT_TRUE(level.Active());

    level.h.Swap(kTopMove[0], kTopMove[1], kTopMove[2], kTopMove[3]);
    ASSERT_TRUE(level.h.runner().RunUntil([&] { return !level.Active(); }, 60));
    EXPECT_EQ(level.h.game().moves, moves - 1);
    int fadeOutFrames = 0;
    while (level.tutorial->AnyTipActive() && fadeOutFrames < 100) {
        SCOPED_TRACE("fading out, alpha " + std::to_string(level.overlay().Alpha()));
        expectLocks(true);
        EXPECT_FALSE(level.tutorial->AllTipsDone());
        level.h.runner().Step();
        ++fadeOutFrames;
    }
    EXPECT_GT(fadeOutFrames, 20);
    EXPECT_TRUE(level.tutorial->AllTipsDone());
    expectLocks(false);
    ASSERT_TRUE(level.h.RunUntilSettled());
    level.h.Drag(kBottomMove[0], kBottomMove[1], kBottomMove[2], kBottomMove[3]);
    EXPECT_EQ(level.h.game().moves, moves - 2) << "the board is the player's again";
}

// Tips come one at a time in the table's order, each once its show condition holds and the
// one before has gone; one that waits for a tip never shown keeps the tutorial from ending.
TEST(TutorialTest, TipsComeOneAtATimeInOrderOnceTheirConditionsHold) {
    Level level;
    TutorialTip second = TapTip(2);
    second.AddShowCondition(SHOW_CONDITION::TIP_EXECUTED, 1);
    TutorialTip third = TapTip(3);
    third.AddShowCondition(SHOW_CONDITION::TIP_EXECUTED, 1);
    TutorialTip never = TapTip(4);
    never.AddShowCondition(SHOW_CONDITION::TIP_EXECUTED, 9);
    TutorialTip first = TapTip(1);
    level.tutorial->tips = {second, third, never, first};
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        level.h.runner().Step();
        if (level.ShownId() == 0) {
            break;
        }
        shown.push_back(level.ShownId());
        ASSERT_TRUE(level.RunUntilShown());
        level.Tap();
        ASSERT_TRUE(level.RunUntilGone());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(level.tutorial->executedTips, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(level.tutorial->AllTipsDone()) << "tip 4 waits for a tip that never comes";
}

// The daily coin's two tips circle the coin, as large as two cells, with their balloon away
// from it: at the bottom while the coin is on the screen's middle line or above, at the top
// below it. The second comes after the first.
TEST(TutorialTest, TheCoinTipsCircleTheCoinWithTheirBalloonAwayFromIt) {
    struct Case {
        int row;
        float y;
        DIRECTION side;
    };
    // The board of five rows stands on the screen's middle, one unit a cell.
    for (const Case c : {Case{1, 1.0f, DIRECTION::DOWN}, Case{2, 0.0f, DIRECTION::DOWN},
                         Case{3, -1.0f, DIRECTION::UP}}) {
        SCOPED_TRACE("coin on row " + std::to_string(c.row));
        std::string board = kBoard;
        const size_t row = board.find('\n', 0);
        size_t at = row + 1;
        for (int r = 0; r < c.row; ++r) {
            at = board.find('\n', at) + 1;
        }
        board[at + 4] = 'C';  // column 2
        Level level(board.c_str());
        ASSERT_EQ(level.h.board().GetCoinPosition().y, c.y);
        level.tutorial->AddCoinTip();
        level.h.runner().Step();
        ASSERT_EQ(level.ShownId(), 1000);
        const TutorialOverlay& overlay = level.overlay();
        EXPECT_EQ(overlay.textDirection, c.side);
        EXPECT_EQ(overlay.text,
                  "The coin appears on a random level each day. Move it to the bottom to collect "
                  "it and earn gold.");
        EXPECT_TRUE(overlay.showAnywhere);
        EXPECT_FLOAT_EQ(overlay.circleScale, 2.0f);
        ASSERT_TRUE(level.RunUntilShown());
        level.Tap();
        ASSERT_TRUE(level.RunUntilGone());
        level.h.runner().Step();
        ASSERT_EQ(level.ShownId(), 1001);
        EXPECT_EQ(level.overlay().text,
                  "Be careful: If you fail, you’ll have to wait 24 hours to try again!");
        EXPECT_EQ(level.overlay().textDirection, c.side);
    }
}

// Once the level is won no tip comes any more, and one still on screen leaves.
TEST(TutorialTest, AWonLevelShowsNoMoreTips) {
    Level level;
    level.tutorial->tips.push_back(TapTip(1));
    TutorialTip second = TapTip(2);
    second.AddShowCondition(SHOW_CONDITION::TIP_EXECUTED, 1);
    level.tutorial->tips.push_back(second);
    level.h.runner().Step();
    ASSERT_TRUE(level.RunUntilShown());
    level.h.game().finishLevelStep = 1;
    level.h.game().lockUpdate = true;
    ASSERT_TRUE(level.RunUntilGone());
    level.h.runner().Step(10);
    EXPECT_FALSE(level.tutorial->AnyTipActive());
    EXPECT_EQ(level.tutorial->executedTips, std::vector<int>{1});
}

}  // namespace
