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
#include "level/captions/CounterCaption.h"
#include "tests/support/BoardHarness.h"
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

}  // namespace
