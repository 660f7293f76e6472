#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ProfileManager.h"
#include "common/Enums.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "meta/MissionsManager.h"
#include "tests/support/ApplicationReset.h"

namespace missions_testing {

inline const engine::DateTime kNow(2024, 3, 5, 14, 30, 0, engine::DateTimeKind::Local);

// Reward sets 1, 2 and 3 pay three, four and six rewards.
inline RewardsSetsList ThreeRewardSets() {
    using T = MISSION_REWARD_TYPE;
    auto reward = [](T type, int32_t value) {
        return MissionRewardDefinition{static_cast<int32_t>(type), value};
    };
    return {0,
            {{1, {reward(T::COINS, 100), reward(T::PWP_HAMMER, 1), reward(T::UNLIMITED_LIVES, 30)}},
             {2,
              {reward(T::COINS, 250), reward(T::PWP_SHUFFLER, 2), reward(T::MANA, 50),
               reward(T::UNLIMITED_LIVES, 90)}},
             {3,
              {reward(T::COINS, 500), reward(T::PWP_HAMMER, 2), reward(T::PWP_SHUFFLER, 2),
               reward(T::PWP_INFUSE, 1), reward(T::PWP_CLONNER, 1), reward(T::PWP_RAINBOW, 3)}}}};
}

// A headless engine on the 540 x 960 screen, a new player online, a running mission of
// {5, 10, 15} paid by sets 1, 2 and 3, and a canvas for the missions' widgets, laid out as the
// game's canvases are.
class MissionsTest : public ::testing::Test {
protected:
    MissionsTest() {
        runner.SetWallClock(kNow);
        testing_support::ResetApplicationState();
        profile().onlineProfile = true;
        StartMission(MISSION_TYPE::COLLECT_STARS, {5, 10, 15}, 3);
        MissionsManager::rewardsList = ThreeRewardSets();
        auto* made = engine().CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
        made->SetMatchWidthOrHeight(0.5f);
        canvas = made;
    }
    ~MissionsTest() override {
        ProfileManager::instance().ClearProfile();
        MissionsManager::rewardsList = {};
    }

    engine::Engine& engine() { return runner.engine(); }
    static Profile& profile() { return ProfileManager::instance().profile; }

    // A mission of `type` running until two hours from now at `progress`.
    void StartMission(MISSION_TYPE type, std::array<int32_t, 3> tresholds, int32_t progress) {
        Profile& p = profile();
        p.missionType = static_cast<int32_t>(type);
        p.missionId = 4;
        p.missionRewardsSets = {1, 2, 3};
        p.missionTresholds = tresholds;
        p.actMissionValue = progress;
        p.missionEndTimestamp = kNow + engine::TimeSpan::FromHours(2);
        p.missionSuccess = false;
    }

    // A widget covering the canvas, for the builders that want one.
    engine::Transform& Screen() {
        auto* rect = engine()
                         .CreateObject("Screen", &canvas->transform())
                         ->AddComponent<engine::ui::RectTransform>();
        rect->Stretch();
        return rect->transform();
    }

    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace missions_testing
