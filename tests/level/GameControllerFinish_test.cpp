#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "board/BoardController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "level/GameController.h"
#include "level/objectives/FinisherCharger.h"
#include "level/windows/WindowLevelSummary.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/ServiceFakes.h"
#include "tests/support/SyncReset.h"

namespace {

using testing_support::BoardHarness;

// Creators over the top row: whatever the bonus phase blows up comes back as plain chips.
std::string OpenBoard(int moves, const char* objective = "6 99") {
    std::string text =
        "moves: " + std::to_string(moves) + "\nobjective: " + objective + "\nchips: 1 2 3 4\n";
    text += "?/k ?/k ?/k ?/k ?/k ?/k ?/k ?/k\n";
    for (int r = 1; r < 8; ++r) {
        text += "? ? ? ? ? ? ? ?\n";
    }
    return text;
}

// A level whose slot is met now: the next settled frame wins it. The sparks fly as the scene's
// do, from the spark template.
void Win(BoardHarness& h) {
    h.engine().templates().Register("Test/Spark", [](engine::Engine& e) {
        engine::GameObject* spark = e.CreateObject("Spark");
        spark->AddComponent<FinisherCharger>();
        return spark;
    });
    h.game().finisherChargerTemplate = "Test/Spark";
    h.game().objectivesState[0].count = 0;
}

int SkipReports(const testing_support::ServiceFakes& fakes) {
    const std::vector<std::string> lines = fakes.analytics->Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("SkipFinisherTapped") != std::string::npos;
    }));
}

// The moves left leave in waves: all of them when fewer than three would be left after a wave
// of five, else five.
TEST(GameControllerFinishTest, TheMovesLeftLeaveInWaves) {
    struct Case {
        int moves;
        std::vector<int> waves;
    };
    const Case cases[] = {{12, {5, 7}}, {8, {5, 3}}, {7, {7}}, {1, {1}}, {0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        BoardHarness h;
        // Without moves the level would be lost before it could be won.
        h.Load(OpenBoard(c.moves, c.moves == 0 ? "0 0" : "6 99"));
        GameController& game = h.game();
        Win(h);
        std::vector<int> waves;
        bool wasBoom = false;
        ASSERT_TRUE(h.runner().RunUntil(
            [&] {
                if (game.boom && !wasBoom) {
                    waves.push_back(game.finisherChargersCount);
                }
                wasBoom = game.boom;
                return game.finishLevelStep == 5;
            },
            6000));
        EXPECT_EQ(waves, c.waves);
        EXPECT_EQ(game.moves, 0);
        EXPECT_FALSE(h.board().AnyPowerupOnBoard()) << "every special went off";
        EXPECT_EQ(game.movesBeforeFinisher, c.moves);
    }
}

// Spark i of a wave leaves i x 250 ms after the wave started, spending its move as it goes;
// the board is fired 500 ms after the last spark landed.
TEST(GameControllerFinishTest, SparksLeaveAQuarterOfASecondApartAndTheBoardFiresHalfASecondLater) {
    BoardHarness h;
    h.Load(OpenBoard(5));
    GameController& game = h.game();
    Win(h);
    int frame = 0;
    int waveFrame = -1;
    int lastLanding = -1;
    int fired = -1;
    std::vector<int> departures;
    int moves = game.moves;
    ASSERT_TRUE(h.runner().RunUntil(
        [&] {
            ++frame;
            if (waveFrame < 0 && game.boom) {
                waveFrame = frame;
            }
            if (game.moves < moves) {
                departures.push_back(frame - waveFrame);
                moves = game.moves;
            }
            if (waveFrame >= 0 && lastLanding < 0 && departures.size() == 5 &&
                game.finisherChargersCount == 0) {
                lastLanding = frame;
            }
            if (lastLanding >= 0 && !game.boom) {
                fired = frame;
                return true;
            }
            return false;
        },
        600));
    ASSERT_EQ(departures.size(), 5u);
    for (size_t i = 0; i < departures.size(); ++i) {
        EXPECT_NEAR(departures[i], 15 * static_cast<int>(i), 1) << "spark " << i;
    }
    EXPECT_GT(lastLanding - waveFrame, departures.back()) << "the last spark flew";
    EXPECT_NEAR(fired - lastLanding, 30, 1);
    EXPECT_TRUE(h.board().busy || !h.board().destroyers.empty()) << "the specials went off";
}

// The skip button comes once the level-complete caption has played eight tenths of its clip.
TEST(GameControllerFinishTest, TheSkipButtonComesLateInTheLevelCompleteCaption) {
    BoardHarness h;
    engine::GameObject* caption = h.engine().CreateObject("LevelComplete");
    engine::GameObject* clipHolder = h.engine().CreateObject("clip", &caption->transform());
    auto* animation = clipHolder->AddComponent<engine::Animation>();
    animation->AddClip(std::make_shared<engine::AnimationClip>("levelComplete", 1.0f));
    caption->SetActive(false);
    engine::GameObject* skip = h.engine().CreateObject("SkipFinisher");
    skip->SetActive(false);
    GameController& game = h.game();
    game.levelCompletedCaption = caption;
    game.levelComlpetedCaptionAnimationState = animation;
    game.skipFinisherButton = skip;
    h.Load(OpenBoard(3));
    Win(h);
    ASSERT_TRUE(h.runner().RunUntil([&] { return game.finishLevelStep == 2; }, 10));
    EXPECT_TRUE(caption->activeSelf());
    int frames = 0;
    while (game.finishLevelStep == 2 && frames < 120) {
        h.runner().Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 49, 2) << "0.8 s of the clip";
    EXPECT_TRUE(skip->activeSelf());
}

// A skip credits the estimate of the rest of the phase at once and ends it; one tap is reported,
// however often the button is tapped.
TEST(GameControllerFinishTest, ASkipCreditsTheEstimateOnce) {
    testing_support::ServiceFakes fakes;
    BoardHarness h;
    h.Load(OpenBoard(6));
    GameController& game = h.game();
    Win(h);
    ASSERT_TRUE(h.runner().RunUntil([&] { return game.finishLevelStep == 3; }, 60));
    const BoardController::SkippedFinisher rest = h.board().CalculatePointsAfterSkipFinisher(6);
    ASSERT_GT(rest.points, 0);
    const int points = game.points;
    const int fired = game.stats_firedSuperAnimals;
    game.SkipFinisherClicked();
    game.SkipFinisherClicked();
    EXPECT_TRUE(game.IsLevelFinishedAndFinisherSkiped());
    ASSERT_TRUE(h.runner().RunUntil([&] { return game.finishLevelStep == 5; }, 60));
    EXPECT_EQ(game.points, points + rest.points);
    EXPECT_EQ(game.moves, 0);
    EXPECT_EQ(game.stats_firedSuperAnimals, fired + rest.firedSpecials);
    EXPECT_EQ(game.stats_destroyedChips[0], rest.chipsByColour[0]);
    EXPECT_EQ(SkipReports(fakes), 1);
}

// A skip during a wave lets its sparks land and spend their moves; nothing is fired after it,
// and the estimate covers the moves still left and the specials lying on the board.
TEST(GameControllerFinishTest, ASkipDuringAWaveLetsItsSparksLand) {
    BoardHarness h;
    h.Load(OpenBoard(8));
    GameController& game = h.game();
    Win(h);
    ASSERT_TRUE(h.runner().RunUntil([&] { return game.boom; }, 60));
    h.runner().Step(20);  // two sparks gone, three to leave
    ASSERT_EQ(game.moves, 6);
    game.SkipFinisherClicked();
    ASSERT_TRUE(h.runner().RunUntil([&] { return game.finishLevelStep == 4; }, 600));
    EXPECT_EQ(game.moves, 3) << "the five sparks of the wave spent their moves";
    EXPECT_TRUE(h.board().AnyPowerupOnBoard()) << "and left their specials";
    const BoardController::SkippedFinisher rest = h.board().CalculatePointsAfterSkipFinisher(3);
    const int points = game.points;
    h.runner().Step();
    EXPECT_EQ(game.finishLevelStep, 5);
    EXPECT_EQ(game.points, points + rest.points);
    EXPECT_EQ(game.moves, 0);
    EXPECT_TRUE(h.board().AnyPowerupOnBoard()) << "nothing was fired after the skip";
}

// A board where no spark can land and no special is left to make room would wait for a free
// cell for ever: the rest of the phase is estimated as for a skip, without a tap reported.
TEST(GameControllerFinishTest, AWaveWithNowhereToLandEndsThePhaseAsASkip) {
    testing_support::ServiceFakes fakes;
    BoardHarness h;
    h.Load("moves: 4\nobjective: 6 99\n1/c1 2/c1 3/c1\n2/c1 3/c1 1/c1\n3/c1 1/c1 2/c1\n");
    GameController& game = h.game();
    Win(h);
    const BoardController::SkippedFinisher rest = h.board().CalculatePointsAfterSkipFinisher(4);
    ASSERT_TRUE(h.runner().RunUntil([&] { return game.finishLevelStep == 5; }, 300));
    EXPECT_EQ(game.points, rest.points);
    EXPECT_EQ(game.moves, 0);
    EXPECT_TRUE(game.skipFinisher);
    EXPECT_EQ(SkipReports(fakes), 0) << "nobody tapped";
}

// The win written into the profile: 3 mana per new star with its sync delta and the markers the
// map flies them from; a best score beaten is kept either way.
TEST(GameControllerFinishTest, TheWinIsWrittenIntoTheProfile) {
    struct Case {
        const char* name;
        bool passed;
        int storedStars;
        int storedBest;
        int points;
        int mana;  // gained
        int stars;
        int best;
        bool markers;
    };
    const Case cases[] = {
        {"a first pass", false, 0, 0, 1500, 3, 1, 1500, true},
        {"from one star to three", true, 1, 1200, 3500, 6, 3, 3500, true},
        {"three stars again, a better score", true, 3, 3100, 5000, 0, 3, 5000, false},
        {"fewer stars and points than before", true, 3, 9000, 2500, 0, 3, 9000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        PersistenceObject& app =
            *PersistenceObject::CreateObject(h.engine(), {})->GetComponent<PersistenceObject>();
        h.Load(std::string("stars: 1000 2000 3000\n") + OpenBoard(3));
        testing_support::ResetSyncManager();
        Profile& profile = ProfileManager::instance().profile;
        profile.onlineProfile = true;
        GameController& game = h.game();
        game.levelNumber = 7;
        LevelStats& stats = profile.levelStats[7];
        stats = {c.passed, c.storedStars, c.storedBest, 2};
        const int mana = profile.mana;
        game.points = c.points;
        game.UpdateProfile();
        EXPECT_EQ(game.firstPass, !c.passed);
        EXPECT_EQ(game.lastStars, c.storedStars);
        EXPECT_EQ(game.lastBestScore, c.storedBest);
        EXPECT_EQ(stats, (LevelStats{true, c.stars, c.best, 2}));
        EXPECT_EQ(profile.mana, mana + c.mana);
        const TransactionsQueue& sync = DatabaseManager::instance().transactions;
        EXPECT_EQ(sync.mana, c.mana);
        EXPECT_EQ(sync.levels, std::vector<int32_t>{7});
        EXPECT_EQ(app.lastPassedLevelWithNewStars, c.markers ? 7 : -1);
        EXPECT_EQ(app.lastStarsOnPassedLevelWithNewStars, c.markers ? c.storedStars : -1);
        EXPECT_EQ(app.lastMana, c.markers ? mana : -1);
        ProfileManager::instance().ClearProfile();
        ASSERT_FALSE(ProfileManager::instance().Load());
        EXPECT_EQ(ProfileManager::instance().profile.levelStats[7].bestScore, c.best) << "saved";
    }
    ProfileManager::instance().ClearProfile();
}

// The phase ends with the result in the summary window: old and new stars, points, the stored
// best and the best before.
TEST(GameControllerFinishTest, TheSummaryOpensWithTheResult) {
    BoardHarness h;
    engine::GameObject* window = h.engine().CreateObject("Summary");
    auto* summary = window->AddComponent<WindowLevelSummary>();
    window->SetActive(false);
    h.game().levelSummaryWindow = window;
    h.game().levelSummaryScript = summary;
    h.Load(std::string("stars: 100 200 1000000\n") + OpenBoard(3));
    GameController& game = h.game();
    ProfileManager::instance().profile.levelStats[1] = {true, 1, 50, 0};
    Win(h);
    ASSERT_TRUE(h.runner().RunUntil([&] { return game.finishLevelStep == 5; }, 2000));
    EXPECT_TRUE(window->activeSelf());
    const WindowLevelSummary::Result& result = summary->result();
    EXPECT_EQ(result.level, 1);
    EXPECT_FALSE(result.firstPass);
    EXPECT_EQ(result.starsOld, 1);
    EXPECT_EQ(result.starsNew, 2);
    EXPECT_EQ(result.points, game.points);
    EXPECT_EQ(result.bestScore, game.points);
    EXPECT_EQ(result.bestStars, 2);
    EXPECT_EQ(result.oldBestScore, 50);
    ProfileManager::instance().ClearProfile();
}

}  // namespace
