#include "level/windows/WindowOutOfMoves.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ui/UIOverlay.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/objectives/ObjectiveLosePanel.h"
#include "tests/level/windows/EndWindowsFixture.h"

namespace {

using end_windows::EndWindows;
using engine::TimeSpan;

// Levels 15 and 67 give the first two offers of an attempt free, then ask 90 coins; every
// other level asks them each time. Each offer taken gives exactly five moves and lets the level
// play on.
TEST(WindowOutOfMovesTest, TheOfferIsFreeTwiceOnLevels15And67AndCosts90CoinsOtherwise) {
    struct Case {
        int level;
        const char* free;  // per opening
    };
    for (const Case& c : {Case{15, "FFP"}, Case{67, "FFP"}, Case{12, "PPP"}, Case{16, "PPP"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EndWindows w;
        w.Start("objective: 1 10\n", c.level);
        w.profile().coins = 1000;
        int coins = 1000;
        for (int opening = 0; c.free[opening] != '\0'; ++opening) {
            SCOPED_TRACE("opening " + std::to_string(opening + 1));
            w.RunOutOfMoves();
            const bool free = c.free[opening] == 'F';
            EXPECT_EQ(w.game().outOfMovesCount, opening + 1);
            EXPECT_EQ(w.OutOfMoves().free5Moves, free);
            EXPECT_EQ(w.OutOfMoves().free5MovesGO->activeSelf(), free);
            EXPECT_EQ(w.OutOfMoves().movesPriceText->text(), "90");
            w.OutOfMoves().GetMovesClicked();
            coins -= free ? 0 : 90;
            EXPECT_EQ(w.profile().coins, coins);
            EXPECT_EQ(w.game().moves, 5);
            EXPECT_FALSE(w.game().lockUpdate);
            EXPECT_TRUE(w.OutOfMoves().closeing);
            w.LetClose();
        }
    }
}

// A player short of coins (or one who takes the strip's shop bag) goes to the shop with the
// window as the shop's back window, the life still held; the shop brings the window back with
// the same offer (the visit is no new opening) and holds the life again. Exactly the price then
// buys the moves.
TEST(WindowOutOfMovesTest, TheShopAndBackKeepTheOfferAndTheHeldLife) {
    struct Case {
        const char* name;
        int level;
        int coins;
        bool shopBag;  // the overlay's shop button rather than the offer
        bool free;
    };
    const Case cases[] = {
        {"89 coins on level 12", 12, 89, false, false},
        {"the shop bag on level 15", 15, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndWindows w;
        w.Start("objective: 1 10\n", c.level);
        w.profile().coins = c.coins;
        w.RunOutOfMoves();
        w.h.runner().Step(3);
        WindowOutOfMoves& window = w.OutOfMoves();
        if (c.shopBag) {
            auto* overlay = w.game().uiOverlayGO->GetComponent<UIOverlay>();
            overlay->shopWindow = &w.shop->gameObject();
            overlay->ShowShopWindow();
        } else {
            window.GetMovesClicked();
        }
        EXPECT_TRUE(w.shop->opened);
        EXPECT_EQ(w.shop->backWindow.get(), &window.gameObject());
        EXPECT_TRUE(window.closeing);
        EXPECT_EQ(w.profile().coins, c.coins);
        EXPECT_TRUE(w.profile().loseLiveAtStart);
        w.LetClose();
        ASSERT_FALSE(window.gameObject().activeSelf());

        w.profile().loseLiveAtStart = false;
        const uint64_t saves = ProfileManager::instance().saves();
        window.gameObject().SetActive(true);
        EXPECT_EQ(w.game().outOfMovesCount, 1);
        EXPECT_EQ(window.free5Moves, c.free);
        EXPECT_TRUE(w.profile().loseLiveAtStart);
        EXPECT_GT(ProfileManager::instance().saves(), saves) << "held and saved again";

        w.profile().coins += 90 - c.coins;
        window.GetMovesClicked();
        EXPECT_EQ(w.profile().coins, c.free ? 90 : 0);
        EXPECT_EQ(w.game().moves, 5);
        EXPECT_FALSE(w.profile().loseLiveAtStart);
    }
}

// With a full row of lives the refill clock starts as the window opens; the offer puts it
// back; giving up starts it at that moment and leaves four lives.
TEST(WindowOutOfMovesTest, AtFiveLivesTheRefillClockStartsAtOpeningAndAgainAtTheGiveUp) {
    EndWindows w;
    w.Start("objective: 1 10\n", 12);
    const engine::DateTime before = EndWindows::kNow - TimeSpan(1, 0, 0, 0);
    w.profile().lives = 5;
    w.profile().loseLiveTimestamp = before;
    w.profile().coins = 500;

    w.RunOutOfMoves();
    EXPECT_EQ(w.profile().loseLiveTimestamp, EndWindows::kNow);
    EXPECT_TRUE(w.profile().loseLiveAtStart);
    EXPECT_EQ(w.OutOfMoves().lastLoseLiveTimestamp, before);
    w.OutOfMoves().GetMovesClicked();
    EXPECT_EQ(w.profile().loseLiveTimestamp, before);
    EXPECT_FALSE(w.profile().loseLiveAtStart);
    w.LetClose();

    w.h.runner().AdvanceWallClock(TimeSpan(0, 0, 5, 0));
    w.RunOutOfMoves();
    EXPECT_EQ(w.profile().loseLiveTimestamp, EndWindows::kNow + TimeSpan(0, 0, 5, 0));
    w.h.runner().AdvanceWallClock(TimeSpan(0, 0, 0, 30));
    w.OutOfMoves().ContinueClicked();
    EXPECT_EQ(w.profile().loseLiveTimestamp, EndWindows::kNow + TimeSpan(0, 0, 5, 30));
    EXPECT_EQ(w.profile().lives, 4);
    EXPECT_FALSE(w.profile().loseLiveAtStart);
    EXPECT_EQ(w.attempts(12), 1);
}

// One objective shows slot 5 alone, two the middle pair 3 and 4, three slots 0 to 2; each shown
// slot has its objective's icon and what is still missing, and a met one its tick.
TEST(WindowOutOfMovesTest, TheSlotsTakeTheLayoutOfTheLevelsObjectives) {
    struct Case {
        const char* objectives;
        const char* shown;  // slots 0 to 5
        int first;          // the slot of the level's first objective
    };
    const Case cases[] = {
        {"objective: 2 10\n", "000001", 5},
        {"objective: 2 10\nobjective: 1001 50000\n", "000110", 3},
        {"objective: 2 10\nobjective: 1001 50000\nobjective: 3 4\n", "111000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectives);
        EndWindows w;
        w.Start(c.objectives, 12);
        w.game().objectivesState[0].count = 7;
        w.RunOutOfMoves();
        std::string shown;
        for (const auto& slot : w.OutOfMoves().objective) {
            shown += slot->activeSelf() ? '1' : '0';
        }
        EXPECT_EQ(shown, c.shown);
        const auto* first = w.OutOfMoves()
                                .objective[static_cast<size_t>(c.first)]
                                ->GetComponent<ObjectiveLosePanel>();
        EXPECT_TRUE(first->iconOrange->activeSelf());
        EXPECT_EQ(first->counterNormalText->text(), "7");
        EXPECT_FALSE(first->passedTick->activeSelf());
        if (c.first < 5) {
            // The points slot beside it, as far as the points came.
            const auto* points = w.OutOfMoves()
                                     .objective[static_cast<size_t>(c.first) + 1]
                                     ->GetComponent<ObjectiveLosePanel>();
            EXPECT_TRUE(points->iconPoints->activeSelf());
            EXPECT_EQ(points->labelPointsText->text(), "50000");
        }
    }

    EndWindows met;
    met.Start("objective: 2 10\nobjective: 3 4\n", 12);
    met.game().objectivesState[1].count = 0;
    met.RunOutOfMoves();
    const auto* done = met.OutOfMoves().objective[4]->GetComponent<ObjectiveLosePanel>();
    EXPECT_TRUE(done->passedTick->activeSelf());
    EXPECT_FALSE(done->counterNormalText->enabled());
}

// Giving up pays the attempt and the life, drops the held life, opens the level-failed window
// and reports the level as failed with the values the controller handed over.
TEST(WindowOutOfMovesTest, GivingUpPaysOnceAndOpensTheLevelFailedWindow) {
    EndWindows w;
    w.Start("objective: 1 10\n", 12);
    w.profile().lives = 3;
    w.RunOutOfMoves();
    EXPECT_EQ(w.OutOfMoves().analyticsParams().levelNumber, 12);
    const int reports = w.FailedReports();
    w.OutOfMoves().ContinueClicked();
    EXPECT_EQ(w.attempts(12), 1);
    EXPECT_EQ(w.profile().lives, 2);
    EXPECT_FALSE(w.profile().loseLiveAtStart);
    EXPECT_TRUE(w.LevelFailed().activeSelf());
    EXPECT_TRUE(w.OutOfMoves().closeing);
    EXPECT_EQ(w.FailedReports(), reports + 1);
    w.LetClose();
    EXPECT_FALSE(w.OutOfMoves().gameObject().activeSelf());
    EXPECT_TRUE(w.game().lockUpdate) << "the level stays halted under the level-failed window";
}

}  // namespace
