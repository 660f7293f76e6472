// A mission run through a won level, in the game's own scenes: the level scene plays level 1
// with a star-collecting mission running, the level is won, and its summary reports the win;
// the indicator rises to the new value, the rewards popup pays each threshold crossed (and the
// payment is saved), and Continue takes the player to the map.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "app/Fader.h"
#include "app/GameScenes.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "common/Enums.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "level/display/StarMissionTrail.h"
#include "level/windows/WindowLevelSummary.h"
#include "meta/MissionsManager.h"
#include "meta/missions/MissionIndicator.h"
#include "meta/missions/MissionRewardsPopup.h"
#include "tests/support/ApplicationReset.h"

namespace {

const engine::DateTime kNow(2024, 3, 5, 14, 30, 0, engine::DateTimeKind::Local);

RewardsSetsList RewardSets() {
    using T = MISSION_REWARD_TYPE;
    auto reward = [](T type, int32_t value) {
        return MissionRewardDefinition{static_cast<int32_t>(type), value};
    };
    return {0,
            {{1, {reward(T::COINS, 50), reward(T::PWP_HAMMER, 1)}},
             {2, {reward(T::COINS, 150), reward(T::MANA, 30)}},
             {3, {reward(T::COINS, 500)}}}};
}

class LevelSummaryMissionTest : public ::testing::Test {
protected:
    LevelSummaryMissionTest() {
        runner.SetWallClock(kNow);
        testing_support::ResetApplicationState();
        GameScenes::Register(engine);
        if (engine.scenes().Find(WindowLevelSummary::kMapScene) == nullptr) {
            engine.scenes().Register(WindowLevelSummary::kMapScene, [](engine::Engine&) {});
        }
        PersistenceObject::CreateObject(engine, {});
        runner.Step();
    }
    ~LevelSummaryMissionTest() override {
        ProfileManager::instance().ClearProfile();
        MissionsManager::rewardsList = {};
    }

    void StartMission() {
        profile.missionType = static_cast<int32_t>(MISSION_TYPE::COLLECT_STARS);
        profile.missionId = 2;
        profile.missionRewardsSets = {1, 2, 3};
        profile.missionTresholds = {2, 4, 6};
        profile.actMissionValue = 1;
        profile.missionEndTimestamp = kNow + engine::TimeSpan::FromHours(3);
        profile.missionSuccess = false;
        MissionsManager::rewardsList = RewardSets();
    }

    // Dismisses the popup once it has opened and its rewards stand in their row.
    void Claim(MissionRewardsPopup& popup) {
        ASSERT_TRUE(runner.RunUntil([&] { return !popup.animate; }, 300));
        runner.TapAtScreen({270.0f, 480.0f});
        ASSERT_TRUE(popup.closeing);
        ASSERT_TRUE(runner.RunUntil([&] { return !popup.gameObject().activeSelf(); }, 300));
    }

    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    Profile& profile = ProfileManager::instance().profile;
};

TEST_F(LevelSummaryMissionTest, AWonLevelAdvancesTheMissionAndPaysItsThresholds) {
    StartMission();
    const int32_t coins = profile.coins;
    const int32_t hammers = profile.powerups[0];
    const int32_t mana = profile.mana;
    ASSERT_TRUE(PersistenceObject::instance()->SetActiveLevel(1));
    ASSERT_TRUE(engine.scenes().LoadScene(GameScenes::kCoreGame));
    GameController* game = nullptr;
    ASSERT_TRUE(runner.RunUntil(
        [&] {
            game = GameController::instance();
            return game != nullptr && game->IsLevelStarted();
        },
        600));
    EXPECT_TRUE(game->isMissionActive);

    // Won at once: the bonus phase turns the moves left into specials and opens the summary.
    game->TriggerCheat(CHEAT_CODE::WIN);
    WindowLevelSummary& summary = *game->levelSummaryScript;
    // The bonus phase of twenty moves, with the cascades of what they set off.
    ASSERT_TRUE(runner.RunUntil([&] { return summary.gameObject().activeSelf(); }, 6000));
    ASSERT_EQ(summary.result().starsNew, 3) << "level 1 won with all its moves";
    const MissionIndicator& indicator = *summary.missionIndicatorScript;
    EXPECT_TRUE(indicator.gameObject().activeInHierarchy());
    EXPECT_EQ(indicator.actualValueText->text(), "1") << "the progress before the level";

    // The three stars fly to the indicator, which then rises by them to 4 of {2, 4, 6}: the
    // popup opens for the first threshold, then for the second.
    MissionRewardsPopup& popup = *indicator.missionRewardsPopup;
    EXPECT_EQ(&popup.gameObject(), game->missionRewardsPopup.get());
    ASSERT_TRUE(runner.RunUntil([&] { return popup.gameObject().activeSelf(); }, 600));
    int trails = 0;
    for (engine::Transform* child : summary.transform().children()) {
        trails += child->gameObject().GetComponent<StarMissionTrail>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(trails, 3);
    EXPECT_EQ(profile.actMissionValue, 4);
    EXPECT_EQ(indicator.actValue, 4);
    EXPECT_EQ(indicator.actualValueText->text(), "4");
    EXPECT_FLOAT_EQ(indicator.progress, 4.0f / 6.0f);
    EXPECT_TRUE(popup.presents[0]->activeSelf());
    EXPECT_EQ(profile.coins, coins + 50);
    EXPECT_EQ(profile.powerups[0], hammers + 1);
    summary.ContinueClicked();
    EXPECT_TRUE(Fader::instance()->sceneToLoad.empty()) << "a threshold still waits its popup";
    Claim(popup);

    ASSERT_TRUE(runner.RunUntil([&] { return popup.gameObject().activeSelf(); }, 60));
    EXPECT_TRUE(popup.presents[1]->activeSelf());
    EXPECT_EQ(profile.coins, coins + 200);
    EXPECT_EQ(profile.mana, mana + 9 + 30) << "three new stars and the reward";
    Claim(popup);
    runner.Step(10);
    EXPECT_FALSE(indicator.Animate());

    // What the win and the thresholds gave is in the profile's file.
    const Profile played = profile;
    ProfileManager::instance().ClearProfile();
    ASSERT_FALSE(ProfileManager::instance().Load());
    EXPECT_EQ(profile.coins, played.coins);
    EXPECT_EQ(profile.powerups, played.powerups);
    EXPECT_EQ(profile.mana, played.mana);
    EXPECT_EQ(profile.actMissionValue, 4);
    EXPECT_EQ(profile.levelStats[1].stars, 3);

    summary.ContinueClicked();
    EXPECT_EQ(Fader::instance()->sceneToLoad, WindowLevelSummary::kMapScene);
    ASSERT_TRUE(runner.RunUntil(
        [&] { return engine.scenes().activeScene() == WindowLevelSummary::kMapScene; }, 120));
    EXPECT_EQ(GameController::instance(), nullptr);
}

}  // namespace
