/*
 * Loads a check scene headless in which level 1 wins itself, then follows that win into the
 * running mission. The test waits twice: first for the summary window to become active, then for
 * the rewards popup reached through that window's mission indicator. Each wait is bounded at 600
 * frames, so a stall fails the test instead of hanging it.
 */
#include "app/check/CheckLevelSummary.h"

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "level/GameController.h"
#include "level/windows/WindowLevelSummary.h"
#include "meta/MissionsManager.h"
#include "meta/missions/MissionIndicator.h"
#include "meta/missions/MissionRewardsPopup.h"
#include "tests/support/ApplicationReset.h"

namespace {

// Level 1 is won at once and its bonus phase skipped; the summary counts its three stars for the
// scene's mission, from 1 to 4 of {2, 4, 6}, and the popup opens for the first threshold.
TEST(CheckLevelSummaryTest, TheSummaryOfAWonLevelPaysTheMissionsThresholds) {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
    runner.SetWallClock(engine::DateTime(2024, 3, 5, 14, 30, 0, engine::DateTimeKind::Local));
    testing_support::ResetApplicationState();
    engine::Engine& engine = runner.engine();
    GameScenes::Register(engine);
    CheckLevelSummary::Register(engine);
    ASSERT_TRUE(engine.scenes().LoadScene(CheckLevelSummary::kLevelSummaryMission));
    runner.Step();
    const GameController* game = GameController::instance();
    ASSERT_NE(game, nullptr);
    WindowLevelSummary& summary = *game->levelSummaryScript;
    ASSERT_TRUE(runner.RunUntil([&] { return summary.gameObject().activeSelf(); }, 600));
    EXPECT_TRUE(game->skipFinisher);
    EXPECT_EQ(summary.result().starsOld, 0);
    EXPECT_EQ(summary.result().starsNew, 3);
    ASSERT_TRUE(summary.isMission);
    const MissionRewardsPopup* popup = summary.missionIndicatorScript->missionRewardsPopup.get();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(runner.RunUntil([&] { return popup->gameObject().activeSelf(); }, 600));
    // 1 + 3 stars = 4, which passes 2, reaches 4 and falls short of 6. The profile already holds
    // the full gain while the popup still shows the first threshold's present.
    EXPECT_EQ(ProfileManager::instance().profile.actMissionValue, 4);
    EXPECT_TRUE(popup->presents[0]->activeSelf());
    // The profile and the rewards list outlive this test's engine, so both are emptied for the
    // next test in the process.
    ProfileManager::instance().ClearProfile();
    MissionsManager::rewardsList = {};
}

}  // namespace
