#include "level/tutorial/TutorialTip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardController.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using Cell = TutorialTip::Cell;

// Cells come as (row, column) pairs; an empty list or one of odd length adds nothing at all.
TEST(TutorialTipTest, CellsComeInPairsOrNotAtAll) {
    struct Case {
        std::vector<int> tab;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {{}, {}},
        {{4}, {}},
        {{4, 2, 5}, {}},
        {{4, 2, 5, 2}, {{4, 2}, {5, 2}}},
        {{0, 7, 7, 0}, {{0, 7}, {7, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.tab));
        TutorialTip tip(1);
        tip.AddEnabledTiles(c.tab);
        tip.AddOverlayElement(c.tab);
        EXPECT_EQ(tip.enabledTiles, c.cells);
        EXPECT_EQ(tip.overlayElements, c.cells);
    }
    TutorialTip whole(2);
    whole.EnableAllTiles(2);
    whole.AddOverlayOnWholeBoard(2);
    const std::vector<Cell> rowByRow{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    EXPECT_EQ(whole.enabledTiles, rowByRow);
    EXPECT_EQ(whole.overlayElements, rowByRow);
}

// When a tip may show: on a settled board (or a busy one when the tip may show then), once
// every show condition holds; a condition of a kind the game does not know never holds.
TEST(TutorialTipTest, ATipShowsOnASettledBoardOnceItsConditionsHold) {
    {
        testing_support::BoardHarness h;
        h.Load("1 2 3\n2 3 1\n3 1 2\n");
        TutorialTip coin(6);
        coin.AddShowCondition(SHOW_CONDITION::CHIP_ON_BOARD, 502);
        EXPECT_FALSE(coin.CanShow({})) << "without the coin";
    }
    testing_support::BoardHarness h;
    h.Load("C 2 3\n2 3 1\n3 1 2\n");
    BoardController& board = h.board();
    ASSERT_FALSE(board.busy);
    struct Case {
        const char* what;
        bool busy;
        bool evenWhenBusy;
        std::vector<std::pair<SHOW_CONDITION, int>> conditions;
        std::vector<int> executed;
        bool shows;
    };
    const Case cases[] = {
        {"no condition", false, false, {}, {}, true},
        {"busy board", true, false, {}, {}, false},
        {"busy board, may show then", true, true, {}, {}, true},
        {"tip shown", false, false, {{SHOW_CONDITION::TIP_EXECUTED, 3}}, {1, 3}, true},
        {"tip not shown", false, false, {{SHOW_CONDITION::TIP_EXECUTED, 3}}, {1, 2}, false},
        {"coin on the board", false, false, {{SHOW_CONDITION::CHIP_ON_BOARD, 502}}, {}, true},
        {"both",
         false,
         false,
         {{SHOW_CONDITION::CHIP_ON_BOARD, 502}, {SHOW_CONDITION::TIP_EXECUTED, 1}},
         {},
         false},
        {"unknown kind", false, false, {{static_cast<SHOW_CONDITION>(7), 0}}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialTip tip(5);
        if (c.evenWhenBusy) {
            tip.ShowEvenWhenBoardIsBusy();
        }
        for (const auto& [condition, param] : c.conditions) {
            tip.AddShowCondition(condition, param);
        }
        board.busy = c.busy;
        EXPECT_EQ(tip.CanShow(c.executed), c.shows);
    }
    board.busy = false;
}

// When a tip may end: every hide condition holds (a tap this frame, or the level controller's
// flag of a spent move, a picked powerup, a used powerup); a kind the game does not know never
// holds. Clearing the flags is what keeps earlier play from ending the next tip.
TEST(TutorialTipTest, ATipEndsWhenEveryHideConditionHolds) {
    testing_support::BoardHarness h;
    h.Load("1 2 3\n2 3 1\n3 1 2\n");
    GameController& game = h.game();
    struct Case {
        const char* what;
        std::vector<HIDE_CONDITION> conditions;
        bool match, selected, used;
        bool hides;
    };
    const Case cases[] = {
        {"no condition", {}, false, false, false, true},
        {"move spent", {HIDE_CONDITION::MAKE_MATCH}, true, false, false, true},
        {"no move yet", {HIDE_CONDITION::MAKE_MATCH}, false, true, true, false},
        {"powerup picked", {HIDE_CONDITION::POWERUP_SELLECTED}, false, true, false, true},
        {"powerup used", {HIDE_CONDITION::POWERUP_USED}, false, false, true, true},
        {"one of two",
         {HIDE_CONDITION::MAKE_MATCH, HIDE_CONDITION::POWERUP_USED},
         true,
         false,
         false,
         false},
        {"no tap this frame", {HIDE_CONDITION::MOUSE_CLICK}, true, true, true, false},
        {"unknown kind", {static_cast<HIDE_CONDITION>(9)}, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialTip tip(1);
        for (HIDE_CONDITION condition : c.conditions) {
            tip.AddHideCondition(condition, 0);
        }
        game.tutorialFlag_matchMaked = c.match;
        game.tutorialFlag_powerupSelected = c.selected;
        game.tutorialFlag_powerupUsed = c.used;
        EXPECT_EQ(tip.CanHide(), c.hides);
    }
    TutorialTip::ResetConditionsFlags();
    EXPECT_FALSE(game.tutorialFlag_matchMaked || game.tutorialFlag_powerupSelected ||
                 game.tutorialFlag_powerupUsed);

    TutorialTip tap(2);
    tap.AddHideCondition(HIDE_CONDITION::MOUSE_CLICK, 0);
    h.runner().PressAt({0.0f, 4.5f});
    EXPECT_FALSE(tap.CanHide()) << "held";
    h.runner().ReleaseAt({0.0f, 4.5f});
    EXPECT_TRUE(tap.CanHide()) << "released this frame";
    h.runner().Step();
    EXPECT_FALSE(tap.CanHide()) << "released a frame ago";
}

}  // namespace
