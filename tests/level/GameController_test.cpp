#include "level/GameController.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/Fader.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Tile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/TextLabel.h"
#include "level/buttons/PowerupButton.h"
#include "level/captions/CounterCaption.h"
#include "level/display/PointsLabel.h"
#include "level/display/PointsProgress.h"
#include "level/display/Star.h"
#include "level/objectives/Objective.h"
#include "level/objectives/ObjectiveCharger.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/LevelDisplay.h"
#include "tests/support/ServiceFakes.h"
#include "tests/support/SyncReset.h"

namespace {

using testing_support::BoardHarness;

constexpr const char* kQuiet = "1 2 3\n2 3 1\n3 1 2\n";

TEST(GameControllerTest, StartLevelSetsTheSlotsStarsAndMovesAndCountsPaintedGreenTiles) {
    BoardHarness h;
    h.Load(std::string("moves: 12\nstars: 10 20 30\nobjective: 1006 5\nobjective: 3 4\n") +
           "1/e 2 3/e\n2 3 1\n3 1 2");
    const GameController& game = h.game();
    EXPECT_EQ(game.objectivesState[0], (ObjectiveState{1006, 3}));
    EXPECT_EQ(game.objectivesState[1], (ObjectiveState{3, 4}));
    EXPECT_EQ(game.objectivesState[2], (ObjectiveState{0, 0}));
    EXPECT_EQ(game.stars, (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(game.moves, 12);
    EXPECT_TRUE(game.IsLevelStarted());
    EXPECT_FALSE(game.IsLevelFinished());
}

TEST(GameControllerTest, ALevelWithoutOpenSlotsIsWonOnItsFirstSettledFrame) {
    BoardHarness h;
    LevelDefinition level = BoardText::Parse(kQuiet).value();
    level.objective1 = {0, 0};
    h.Load(level);
    EXPECT_TRUE(h.game().IsLevelFinished());
    EXPECT_FALSE(h.game().IsLevelFinishedAndFinisherSkiped());
}

TEST(GameControllerTest, MovesAreNeverSpentBelowZero) {
    BoardHarness h;
    h.Load(std::string("moves: 1\n") + kQuiet);
    GameController& game = h.game();
    game.StoleMove();
    EXPECT_EQ(game.moves, 0);
    EXPECT_FALSE(game.WasFirstMove()) << "a stolen move is not the player's";
    game.DecraseMoves(true);
    game.StoleMove();
    EXPECT_EQ(game.moves, 0);
    EXPECT_EQ(game.movesSpent, 0);
    EXPECT_FALSE(game.wasFirstMove);
    game.IncraseMoves();
    game.DecraseMoves(true);
    EXPECT_EQ(game.movesSpent, 1);
    EXPECT_TRUE(game.tutorialFlag_matchMaked);
    EXPECT_TRUE(game.shuldAnimateChips);
}

TEST(GameControllerTest, AnObjectiveCountsDownWhenItsTokenLands) {
    struct Case {
        const char* name;
        int hit;
        std::array<ObjectiveState, 3> slots;
        std::array<int, 3> after;
        int destroyedYellows;
    };
    const Case cases[] = {
        {"a liner counts as its colour", 101, {{{1, 5}, {2, 5}, {0, 0}}}, {4, 5, 0}, 1},
        {"a rainbow is itself", 401, {{{1, 5}, {0, 0}, {0, 0}}}, {5, 0, 0}, 0},
        {"a bomb counts as its colour", 399, {{{99, 2}, {3, 2}, {0, 0}}}, {1, 2, 0}, 0},
        {"a vertical liner of the hedgehog counts as one",
         207,
         {{{7, 2}, {2, 1}, {0, 0}}},
         {1, 1, 0},
         0},
        {"a bush is itself", 451, {{{51, 2}, {451, 2}, {0, 0}}}, {2, 1, 0}, 0},
        {"two slots of one kind both count each token",
         1,
         {{{1, 5}, {1, 5}, {0, 0}}},
         {3, 3, 0},
         1},
        {"a met slot takes nothing", 1, {{{1, 0}, {2, 1}, {0, 0}}}, {0, 1, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(kQuiet);
        GameController& game = h.game();
        game.objectivesState = c.slots;
        game.CheckObjective(c.hit, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0);
        EXPECT_EQ(game.objectivesState, c.slots) << "nothing counts before the landing";
        ASSERT_TRUE(h.RunUntilSettled());
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(game.objectivesState[i].count, c.after[i]) << i;
        }
        EXPECT_EQ(game.stats_destroyedChips[0], c.destroyedYellows);
        EXPECT_EQ(game.objectiveChargersCount, 0);
    }
}

TEST(GameControllerTest, TheWinWaitsForTheLastToken) {
    BoardHarness h;
    h.Load(std::string("objective: 3 1\n") + kQuiet);
    GameController& game = h.game();
    game.CheckObjective(3, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0);
    h.runner().Step();
    EXPECT_FALSE(game.IsLevelFinished());
    ASSERT_TRUE(h.runner().RunUntil([&] { return game.IsLevelFinished(); }, 60));
    EXPECT_EQ(game.objectiveChargersCount, 0);
}

TEST(GameControllerTest, AReopenedSlotHoldsTheWinBack) {
    BoardHarness h;
    h.Load(std::string("objective: 1004 1\n") + kQuiet);
    GameController& game = h.game();
    game.objectivesState[0].count = 0;
    game.IncreaseObjective(1004);
    h.runner().Step();
    EXPECT_FALSE(game.IsLevelFinished());
    EXPECT_EQ(game.objectivesState[0].count, 1);
}

TEST(GameControllerTest, PointsLowerAPointsSlotNoFurtherThanZero) {
    BoardHarness h;
    h.Load(std::string("objective: 1001 40\nobjective: 2 3\n") + kQuiet);
    h.game().GeneratePointsCaption(100, {0.0f, 0.0f, 0.0f}, 2);
    EXPECT_EQ(h.game().points, 100);
    EXPECT_EQ(h.game().objectivesState[0].count, 0);
    EXPECT_EQ(h.game().objectivesState[1].count, 3);
}

TEST(GameControllerTest, NoMovesLeftHaltsTheLevelAfterTheLastToken) {
    BoardHarness h;
    h.Load(std::string("moves: 1\nobjective: 5 9\n") + kQuiet);
    GameController& game = h.game();
    game.DecraseMoves(true);
    game.CheckObjective(5, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0);
    h.runner().Step();
    EXPECT_FALSE(game.lockUpdate) << "a token is still in flight";
    ASSERT_TRUE(h.RunUntilSettled());
    h.runner().Step();
    EXPECT_TRUE(game.lockUpdate);
    EXPECT_EQ(game.outOfMovesCount, 1);
}

TEST(GameControllerTest, OutOfMovesTheBoardTakesNoMoreSwaps) {
    BoardHarness h;
    h.Load("moves: 1\n1 1 2 3\n3 4 1 5\n5 6 2 4\n2 3 4 5\n");
    h.Drag(1, 2, 0, 2);
    ASSERT_TRUE(h.RunUntilSettled());
    h.runner().Step();
    GameController& game = h.game();
    ASSERT_EQ(game.moves, 0);
    EXPECT_TRUE(game.outOfMovesWindow->activeSelf());
    const auto tip = h.board().GetTipPositions();
    ASSERT_TRUE(tip) << h.Board();
    const std::string before = h.Board();
    h.Drag((*tip)[0].r, (*tip)[0].c, (*tip)[1].r, (*tip)[1].c);
    ASSERT_TRUE(h.RunUntilSettled());
    EXPECT_EQ(h.Board(), before) << "a move the player no longer has";
    EXPECT_EQ(game.movesSpent, 1);
}

TEST(GameControllerTest, ACoinChipPaysFiveCoinsSavedAndReportedToTheSyncWhileOnline) {
    BoardHarness h;
    h.Load(kQuiet);
    testing_support::ResetSyncManager();
    ProfileManager& profiles = ProfileManager::instance();
    DatabaseManager& sync = DatabaseManager::instance();
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online);
        profiles.ClearProfile();
        profiles.profile.onlineProfile = online;
        sync.transactions = TransactionsQueue();
        sync.mustSaveTransactions = false;

        h.game().MakeCoinsCharger({0.0f, 0.0f, 0.0f});
        EXPECT_EQ(profiles.profile.coins, 105);
        EXPECT_EQ(sync.transactions.coins, online ? 5 : 0);
        EXPECT_EQ(sync.mustSaveTransactions, online);
        profiles.ClearProfile();
        ASSERT_FALSE(profiles.Load());
        EXPECT_EQ(profiles.profile.coins, 105) << "saved";
    }
    profiles.ClearProfile();
}

TEST(GameControllerTest, ALevelBuiltAgainLeavesNoPicturesBehind) {
    BoardHarness h;
    h.Load(kQuiet);
    const size_t objects = h.engine().objectCount();
    h.Load(kQuiet);
    h.Load(kQuiet);
    EXPECT_EQ(h.engine().objectCount(), objects);
}

// One horizontal move, at the top left; nothing else lines up.
constexpr const char* kOneMove = "1 2 1 1\n2 3 4 5\n3 4 5 6\n4 5 6 2";

TEST(GameControllerTest, TheHintShowsAfterAQuietSpell) {
    struct Case {
        const char* name;
        int refusedSwaps;
        double seconds;
    };
    const Case cases[] = {
        {"twenty seconds", 0, 20.0},
        {"four seconds after two refused swaps", 2, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(kOneMove);
        for (int i = 0; i < c.refusedSwaps; ++i) {
            h.Drag(3, 0, 3, 1);
        }
        ASSERT_EQ(h.game().movesSpent, 0);
        const auto frames = static_cast<uint64_t>(c.seconds * 60.0);
        h.runner().Step(frames - 30);
        EXPECT_FALSE(h.board().tipShowed);
        h.runner().Step(60);
        EXPECT_TRUE(h.board().tipShowed);
    }
}

TEST(GameControllerTest, TheReshuffleCountdownShowsEachDigitAfterItsDelay) {
    BoardHarness h;
    h.Load(kOneMove);
    GameController& game = h.game();
    game.lockUpdate = true;  // a settled, running level would take the caption down
    auto framesUntilShown = [&](int number) {
        game.GenerateCounterCaption(number);
        int frames = 0;
        while (frames < 120 &&
               (game.counterCaption.get() == nullptr || game.counterCaption->number() != number)) {
            h.runner().Step();
            ++frames;
        }
        return frames;
    };
    EXPECT_NEAR(framesUntilShown(5), 15, 1) << "a quarter of a second";
    CounterCaption* caption = game.counterCaption.get();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text->text(), "5");
    EXPECT_EQ(caption->gradientTop(), (engine::Color{127 / 255.0f, 238 / 255.0f, 253 / 255.0f, 1}));
    EXPECT_EQ(caption->transform().localPosition(), engine::Vector3(0.0f, 1.0f, -50.0f));
    EXPECT_EQ(caption->transform().parent(), &h.board().transform());
    EXPECT_NEAR(framesUntilShown(4), 21, 1) << "0.35 s";
    EXPECT_EQ(game.counterCaption.get(), caption) << "one caption counts down";
    EXPECT_EQ(caption->gradientBottom().g, 291 / 255.0f);
    EXPECT_NEAR(framesUntilShown(1), 21, 1);
    const engine::Animation& fade = *caption->animation;
    h.runner().Step(33);
    EXPECT_FALSE(fade.IsPlaying("counterCaptionFadeOut"));
    h.runner().Step(5);
    EXPECT_TRUE(fade.IsPlaying("counterCaptionFadeOut")) << "0.6 s after the last digit";

    game.lockUpdate = false;
    h.runner().Step();
    EXPECT_EQ(game.counterCaption.get(), nullptr) << "gone on the first settled frame";
}

TEST(GameControllerTest, TenReshufflesInARowLoseTheLevelUnlessTheMovesRanOutFirst) {
    struct Case {
        const char* name;
        int moves;
        bool gameOver;
        int outOfMoves;
    };
    const Case cases[] = {
        {"moves left", 5, true, 0},
        {"no moves left", 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(kOneMove);
        GameController& game = h.game();
        game.moves = c.moves;
        h.board().noMovesCounter = 10;
        h.runner().Step();
        EXPECT_TRUE(game.lockUpdate);
        EXPECT_EQ(game.gameOverWindow->activeSelf(), c.gameOver);
        EXPECT_EQ(game.outOfMovesCount, c.outOfMoves);
    }
}

// The level counts as started only once the scene's curtain has opened.
TEST(GameControllerTest, TheLevelStartsOnceItsCurtainHasOpened) {
    BoardHarness h;
    h.Load(kOneMove);
    GameController& game = h.game();
    game.startLevelStep = -1;
    Fader::firstRun = false;
    Fader::CreateObject(h.engine(), false);
    h.runner().Step();
    int frames = 1;
    while (!Fader::instance()->FadedOut() && frames < 60) {
        EXPECT_FALSE(game.IsLevelStarted()) << "frame " << frames;
        h.runner().Step();
        ++frames;
    }
    EXPECT_EQ(frames, 25) << "5 frames closed, 20 opening";
    h.runner().Step();
    EXPECT_TRUE(game.IsLevelStarted());
}

// Ten reshuffles in a row lose the level: the analytics hear the level-failed values (the
// duration in whole seconds of the game clock, the points, what was spent).
TEST(GameControllerTest, ALevelLostToReshufflesIsReportedAsFailed) {
    testing_support::ServiceFakes fakes;
    BoardHarness h;
    h.Load(std::string("moves: 9\nstars: 1000 2000 3000\nobjective: 1 4\n") + kOneMove);
    GameController& game = h.game();
    h.runner().Step(150);  // 2.5 s more of play
    game.points = 1500;
    game.movesSpent = 3;
    game.powerupUsesCount = 2;
    game.add5MovesCount = 1;
    const int duration = static_cast<int>(h.engine().time().time()) - game.time;
    EXPECT_EQ(game.CountStars(), 1);
    fakes.analytics->Clear();
    h.board().noMovesCounter = 10;
    h.runner().Step();
    ASSERT_TRUE(game.gameOverWindow->activeSelf());
    EXPECT_EQ(
        fakes.analytics->Lines("eventAnalytics"),
        (std::vector<std::string>{
            "eventAnalytics.progressionEnd Level_" + std::to_string(game.levelNumber) +
            R"( {"duration":)" + std::to_string(duration) +
            R"(,"earned":{"Points":1500},"spent":{"Bought5Moves":1,"Moves":3,"Powerups":2},"success":false})"}));
}

TEST(GameControllerTest, ACoinChipIsReportedAsEarnedCoins) {
    testing_support::ServiceFakes fakes;
    BoardHarness h;
    h.Load(kQuiet);
    fakes.analytics->Clear();
    h.game().MakeCoinsCharger({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(
        fakes.analytics->Lines("eventAnalytics"),
        (std::vector<std::string>{
            R"(eventAnalytics.currencyAccrual {"amount":5,"currency":"Gold","type":"Earned"})"}));
    ProfileManager::instance().ClearProfile();
}

TEST(GameControllerTest, StarsCountTheThresholdsThePointsReach) {
    BoardHarness h;
    h.Load(std::string("stars: 10 20 30\n") + kQuiet);
    GameController& game = h.game();
    for (const auto& [points, stars] : {std::pair{0, 0}, std::pair{9, 0}, std::pair{10, 1},
                                        std::pair{29, 2}, std::pair{30, 3}, std::pair{99, 3}}) {
        game.points = points;
        EXPECT_EQ(game.CountStars(), stars) << points << " points";
    }
}

TEST(GameControllerTest, AStartedLevelOpensItsProgressionAndAsksForTheServerProfile) {
    testing_support::ServiceFakes fakes;
    DatabaseManager::instance().mustCheckProfileOnServer = false;
    BoardHarness h;
    h.Load(kQuiet);
    EXPECT_TRUE(DatabaseManager::instance().mustCheckProfileOnServer);
    const std::vector<std::string> lines = fakes.analytics->Lines("eventAnalytics");
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  "eventAnalytics.progressionStart Level_" + std::to_string(h.game().levelNumber)),
        lines.end())
        << testing::PrintToString(lines);
}

// What one frame of a started level decides, by the board, the tokens in flight, the moves, the
// reshuffles in a row and the slots: the win is tested first, on any settled board; the two
// losses wait for the tokens, and running out of moves comes before a stuck board.
TEST(GameControllerTest, EachFrameTestsTheWinFirstAndTheLossesOnceNoTokenFlies) {
    struct Case {
        const char* name;
        bool settled;
        int tokens;
        int moves;
        int reshuffles;
        bool allMet;
        bool win;
        bool outOfMoves;
        bool gameOver;
    };
    const Case cases[] = {
        {"playing", true, 0, 3, 0, false, false, false, false},
        {"met", true, 0, 3, 0, true, true, false, false},
        {"met with the last move, a token still flying", true, 1, 0, 0, true, true, false, false},
        {"met on a busy board", false, 0, 3, 0, true, false, false, false},
        {"no moves left", true, 0, 0, 0, false, false, true, false},
        {"no moves left, a token still flying", true, 1, 0, 0, false, false, false, false},
        {"no moves left on a busy board", false, 0, 0, 0, false, false, false, false},
        {"stuck", true, 0, 3, 10, false, false, false, true},
        {"stuck, a token still flying", true, 1, 3, 10, false, false, false, false},
        {"stuck with no moves left", true, 0, 0, 10, false, false, true, false},
        {"stuck but met", true, 0, 3, 10, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(std::string("objective: 2 4\n") + kOneMove);
        GameController& game = h.game();
        ASSERT_TRUE(game.IsLevelStarted());
        game.moves = c.moves;
        game.objectiveChargersCount = c.tokens;
        game.objectivesState[0].count = c.allMet ? 0 : 4;
        h.board().noMovesCounter = c.reshuffles;
        // The controller runs before the board in a frame: it sees the board as set here.
        h.board().busy = !c.settled;
        h.runner().Step();
        EXPECT_EQ(game.IsLevelFinished(), c.win);
        EXPECT_EQ(game.outOfMovesWindow->activeSelf(), c.outOfMoves);
        EXPECT_EQ(game.outOfMovesCount, c.outOfMoves ? 1 : 0);
        EXPECT_EQ(game.gameOverWindow->activeSelf(), c.gameOver);
        EXPECT_EQ(game.lockUpdate, c.outOfMoves || c.gameOver);
    }
}

// The last move lands the last token: the level is won, the out-of-moves window never opens.
TEST(GameControllerTest, TheLastTokenOfTheLastMoveWins) {
    BoardHarness h;
    h.Load(std::string("moves: 1\nobjective: 1 3\n") + kOneMove);
    GameController& game = h.game();
    h.Swap(0, 1, 0, 0);
    ASSERT_TRUE(
        h.runner().RunUntil([&] { return game.IsLevelFinished() || game.lockUpdate; }, 600));
    EXPECT_TRUE(game.IsLevelFinished());
    EXPECT_EQ(game.moves, 0);
    EXPECT_FALSE(game.outOfMovesWindow->activeSelf());
    EXPECT_EQ(game.outOfMovesCount, 0);
}

// The window that offers more moves gives them: free or bought at the window they set the moves
// and let the level go on; bought during play they add to the moves left.
TEST(GameControllerTest, MovesGivenBackByTheWindows) {
    struct Case {
        const char* name;
        void (GameController::*give)(int);
        int movesAfter;
        bool lockAfter;
    };
    const Case cases[] = {
        {"free at the window", &GameController::GetFreeMoves, 5, false},
        {"bought at the window", &GameController::MovesBought, 5, false},
        {"bought while playing", &GameController::MovesBought2, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load(std::string("moves: 2\n") + kOneMove);
        GameController& game = h.game();
        game.lockUpdate = true;
        (game.*c.give)(5);
        EXPECT_EQ(game.moves, c.movesAfter);
        EXPECT_EQ(game.lockUpdate, c.lockAfter);
        EXPECT_EQ(game.add5MovesCount, 1);
        EXPECT_FALSE(game.wasFirstMove) << "moves given are not moves spent";
    }
}

// The moves, points and stars of both layouts follow the level; tokens fly to the slot's
// widget in the layout shown.
TEST(GameControllerTest, TheDisplayOfBothLayoutsFollowsTheLevel) {
    BoardHarness h;
    testing_support::LevelDisplay display(h.engine(), h.game());
    h.Load(std::string("moves: 9\nstars: 100 200 400\nobjective: 1001 300\nobjective: 2 5\n") +
           kOneMove);
    GameController& game = h.game();
    for (int l = 0; l < 2; ++l) {
        EXPECT_EQ(display.movesText[l]->text(), "9");
        EXPECT_EQ(display.objectives[l][0]->id, 1001);
        EXPECT_EQ(display.objectives[l][1]->startCount, 5);
    }
    game.DecraseMoves(true);
    game.IncreasePoints(250);
    for (int l = 0; l < 2; ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(display.movesText[l]->text(), "8");
        EXPECT_EQ(display.points[l]->realValue, 250);
        EXPECT_FLOAT_EQ(display.progress[l]->realValue, 0.625f);
        EXPECT_TRUE(display.stars[l][0]->fired);
        EXPECT_TRUE(display.stars[l][1]->fired);
        EXPECT_FALSE(display.stars[l][2]->fired);
    }
    EXPECT_EQ(game.objectivesState[0].count, 50);
    game.IncreasePointsImmediately(500);
    EXPECT_EQ(display.points[1]->actValue, 750) << "at once";
    EXPECT_FLOAT_EQ(display.progress[0]->actValue, 1.0f) << "full, not beyond";
    EXPECT_TRUE(display.stars[0][2]->fired);
    EXPECT_EQ(game.objectivesState[0].count, 50) << "credited points are no objective";

    for (const GUI_MODE mode : {GUI_MODE::PORTRAIT, GUI_MODE::LANDSCAPE_NARROW}) {
        game.guiMode = mode;
        game.CheckObjective(2, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0);
        ObjectiveCharger* token = nullptr;
        for (engine::GameObject* root : h.engine().RootObjects()) {
            if (auto* charger = root->GetComponent<ObjectiveCharger>();
                charger != nullptr && !root->destroyRequested() && charger->per == 0.0f) {
                token = charger;
            }
        }
        ASSERT_NE(token, nullptr);
        engine::Vector3 target =
            testing_support::LevelDisplay::ObjectivePosition(mode != GUI_MODE::PORTRAIT, 1);
        target.z = -58.0f;
        EXPECT_EQ(token->endPosition, target);
        ASSERT_TRUE(h.RunUntilSettled());
    }
    EXPECT_EQ(game.objectivesState[1].count, 3);
}

// The hand powerup is the one selected in the layout shown.
TEST(GameControllerTest, TheHandPowerupIsTheOneSelectedInTheLayoutShown) {
    BoardHarness h;
    testing_support::LevelDisplay display(h.engine(), h.game());
    h.Load(kOneMove);
    GameController& game = h.game();
    display.buttons[0][1]->Select();  // portrait shuffler
    display.buttons[1][3]->Select();  // landscape clonner
    game.guiMode = GUI_MODE::PORTRAIT;
    EXPECT_EQ(game.ActiveHandPowerupId(), 2);
    game.guiMode = GUI_MODE::LANDSCAPE_NARROW;
    EXPECT_EQ(game.ActiveHandPowerupId(), 4);
    game.AfterProfileMerge(true, false);
    EXPECT_EQ(game.ActiveHandPowerupId(), 0);
}

TEST(GameControllerTest, CheatsWinOrLoseTheLevel) {
    struct Case {
        CHEAT_CODE code;
        int moves;
        int points;
        bool met;
    };
    const Case cases[] = {
        {CHEAT_CODE::WIN, 9, 0, true},
        {CHEAT_CODE::WIN1MOVE, 1, 100000, true},
        {CHEAT_CODE::LOSE, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        BoardHarness h;
        h.Load(std::string("moves: 9\nobjective: 1 5\nobjective: 1004 2\n") + kOneMove);
        GameController& game = h.game();
        game.TriggerCheat(c.code);
        EXPECT_EQ(game.moves, c.moves);
        EXPECT_EQ(game.points, c.points);
        EXPECT_EQ(game.IsAllObjectivesAchieved(), c.met);
    }
}

// A recorded game plays each swap once its delay has passed on a settled board, and ends the
// autoplay after its last swap.
TEST(GameControllerTest, ARecordedGameWaitsEachSwapsDelay) {
    std::string error;
    const auto list = AutoplayerQueue::Parse(
        R"({"queue": [{"tile1": [0, 1], "tile2": [0, 0], "delay": 500}]})", error);
    ASSERT_TRUE(list) << error;
    BoardHarness h;
    h.Load(std::string("moves: 5\n") + kOneMove);
    GameController& game = h.game();
    game.autoplay = true;
    game.autoplayerQueue = list;
    game.autoplayerQueueTimestamp = static_cast<float>(h.engine().time().time());
    h.runner().Step(25);
    EXPECT_EQ(game.moves, 5) << "not yet half a second";
    h.runner().Step(10);
    ASSERT_TRUE(h.RunUntilSettled());
    EXPECT_EQ(game.moves, 4);
    h.runner().Step();
    EXPECT_FALSE(game.autoplay) << "the list is played";
    EXPECT_FALSE(game.autoplayerQueue.has_value());

    for (const char* broken :
         {"[]", R"({"queue": [{"tile1": [0], "tile2": [0, 0]}]})",
          R"({"queue": [{"tile1": [0, 1], "tile2": [0, 0], "delay": "1"}]})"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(AutoplayerQueue::Parse(broken, error));
    }
}

}  // namespace
