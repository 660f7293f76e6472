#include "app/check/CheckBonusPhase.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/render/Animation.h"
#include "level/GameController.h"
#include "level/buttons/SkipFinisherButton.h"
#include "tests/support/ApplicationReset.h"

namespace {

constexpr int kLevelOneMoves = 20;
// A whole bonus phase of twenty moves with the caption before it, and room to spare: the
// specials' lines can set off a long cascade on a board of four colours (level 1's first phase
// runs some 3100 frames).
constexpr uint64_t kPhaseFrames = 5000;

// What one bonus phase showed while it ran.
struct PhaseSeen {
    bool captionPlaying = false;
    bool skipButtonShown = false;
    int mostSparksInFlight = 0;
    int fewestMoves = kLevelOneMoves;
};

// The check scene as the draw benchmark runs it: level 1 is won as soon as it has started
// with all of its moves left, its bonus phase plays to its result, and the level starts again
// with a fresh caption and is won again, as many times as it runs.
TEST(CheckBonusPhaseTest, WinsLevelOneAtOnceAndPlaysItsBonusPhaseAgainAndAgain) {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
    testing_support::ResetApplicationState();
    engine::Engine& engine = runner.engine();
    GameScenes::Register(engine);
    CheckBonusPhase::Register(engine);
    ASSERT_TRUE(engine.scenes().LoadScene(CheckBonusPhase::kBonusPhase));
    runner.Step();
    GameController* game = GameController::instance();
    ASSERT_NE(game, nullptr);
    const LevelStats& levelOne = ProfileManager::instance().profile.levelStats[1];

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Won once the curtain has opened; the phase's first step comes the frame after.
        ASSERT_TRUE(runner.RunUntil([&] { return game->finishLevelStep >= 2; }, 120));
        EXPECT_EQ(game->movesBeforeFinisher, kLevelOneMoves) << "with all of its moves left";
        EXPECT_EQ(game->points, 0);
        engine::GameObject* caption = game->levelCompletedCaption.get();
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->activeSelf());

        PhaseSeen seen;
        engine::GameObject* skip = game->skipFinisherButton.get();
        ASSERT_NE(skip, nullptr);
        const engine::Ref<engine::GameObject> playedCaption = caption;
        const bool ended = runner.RunUntil(
            [&] {
                if (game->finishLevelStep == 0) {
                    return true;  // the result was written and the level started again
                }
                const engine::Animation* clip = game->levelComlpetedCaptionAnimationState.get();
                seen.captionPlaying |= clip != nullptr && clip->IsPlaying("levelComplete");
                seen.skipButtonShown |= skip->activeSelf();
                seen.mostSparksInFlight =
                    std::max(seen.mostSparksInFlight, game->finisherChargersCount);
                seen.fewestMoves = std::min(seen.fewestMoves, game->moves);
                return false;
            },
            kPhaseFrames);
        ASSERT_TRUE(ended) << "the phase comes to its result";
        EXPECT_TRUE(seen.captionPlaying);
        EXPECT_TRUE(seen.skipButtonShown);
        EXPECT_EQ(seen.mostSparksInFlight, GameController::finisherMovesAtOneCycle);
        EXPECT_EQ(seen.fewestMoves, 0) << "every move left was turned into a special";
        EXPECT_TRUE(levelOne.passed);
        EXPECT_EQ(levelOne.stars, 3);
        EXPECT_GT(levelOne.bestScore, 0);

        // Started again as the scene first had it.
        EXPECT_EQ(game->moves, kLevelOneMoves);
        EXPECT_EQ(game->points, 0);
        EXPECT_FALSE(game->levelSummaryWindow->activeSelf());
        EXPECT_FALSE(skip->activeSelf());
        EXPECT_FALSE(skip->GetComponent<SkipFinisherButton>()->isHideing);
        runner.Step();
        EXPECT_EQ(playedCaption.get(), nullptr) << "the caption that played is gone";
        ASSERT_NE(game->levelCompletedCaption.get(), nullptr);
        EXPECT_FALSE(game->levelCompletedCaption->activeSelf()) << "a fresh one waits its turn";
        EXPECT_EQ(game->levelComlpetedCaptionAnimationState.get(),
                  game->levelCompletedCaption->GetComponentInChildren<engine::Animation>(true));
    }
}

}  // namespace
