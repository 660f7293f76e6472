/*
 * Follows one mission through two views of it: the mission window with its countdown, and an
 * indicator whose gain opens the level scene's rewards popup. The starting values are read two
 * frames after loading, before the gain is due; the test then runs on until the popup is active
 * and reads the indicator again.
 */
#include "app/check/CheckMissions.h"

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "meta/MissionsManager.h"
#include "meta/missions/MissionIndicator.h"
#include "meta/missions/MissionRewardsPopup.h"
#include "meta/missions/WindowMission.h"
#include "tests/support/ApplicationReset.h"

namespace {

// Gives null both for a path that finds no object and for an object without the component, so one
// ASSERT_NE at the caller covers both.
template <class T>
T* Find(engine::Engine& engine, const char* path) {
    engine::GameObject* object = engine.Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The scene's own mission runs; the window opens as the mission button opens it, and a second
// on the indicator's gain from 3 to 9 of {5, 10, 15} has the level scene's popup pay the first
// threshold.
TEST(CheckMissionsTest, ShowsTheMissionWindowAndPaysTheFirstThresholdOfTheIndicatorsGain) {
    engine::TempDataFolder dataFolder;
    engine::HeadlessRunner runner;
    runner.SetWallClock(engine::DateTime(2024, 3, 5, 14, 30, 0, engine::DateTimeKind::Local));
    testing_support::ResetApplicationState();
    engine::Engine& engine = runner.engine();
    GameScenes::Register(engine);
    CheckMissions::Register(engine);
    ASSERT_TRUE(engine.scenes().LoadScene(CheckMissions::kMissions));
    runner.Step(2);

    EXPECT_TRUE(MissionsManager::IsMissionActive());
    auto* window = Find<WindowMission>(engine, "MissionsCanvas/WindowMission");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->fromMissionButton);
    // The hours run on past 24 and are not split into days: 49:30:05 is two days, 1 hour, 30
    // minutes and 5 seconds.
    EXPECT_EQ(window->timer->text(), "49:30:05");
    auto* indicator =
        Find<MissionIndicator>(engine, "MissionsCanvas/IndicatorCard/Inset/MissionIndicator");
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->actualValueText->text(), "3");
    const GameController* game = GameController::instance();
    ASSERT_NE(game, nullptr);
    MissionRewardsPopup* popup = indicator->missionRewardsPopup.get();
    ASSERT_NE(popup, nullptr);
    // The indicator has to point at the popup the game controller owns; with another one, the wait
    // below would watch the wrong object.
    EXPECT_EQ(&popup->gameObject(), game->missionRewardsPopup.get());

    ASSERT_TRUE(runner.RunUntil([&] { return popup->gameObject().activeSelf(); }, 180));
    // The gain of 6 takes 3 to 9, past 5 but short of 10, so only the first present is due.
    EXPECT_EQ(indicator->actualValueText->text(), "9");
    EXPECT_TRUE(popup->presents[0]->activeSelf());
    EXPECT_EQ(popup->rewards.size(), 3u);
    // Clears the mission from the state shared by the whole process, for the tests that run after
    // this one.
    ProfileManager::instance().ClearProfile();
    MissionsManager::rewardsList = {};
}

}  // namespace
