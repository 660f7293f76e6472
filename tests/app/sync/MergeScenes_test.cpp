/*
 * Merges downloaded data while a scene is running and checks what happens to that scene as well as
 * to the profile. One test picks a powerup on a level board, merges, and looks at whether the pick
 * survived; the other steps a runner through scene loads and counts how often the map is built.
 * The state involved is process-wide, so the scene name, the curtain flag and the reward sets are
 * put in place before the merge runs.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/Fader.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "level/GameController.h"
#include "level/buttons/PowerupButton.h"
#include "meta/MissionsManager.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/LevelDisplay.h"
#include "tests/support/ServiceFakes.h"

namespace {

using nlohmann::json;

// No three equal cells are in line yet; swapping the first two of the first row turns 1 2 1 1 into
// 2 1 1 1.
constexpr const char* kOneMove = "1 2 1 1\n2 3 4 5\n3 4 5 6\n4 5 6 2";

// Progress 4 lies below the first threshold of 5. The reward sets 1,1,1 need a set with id 1 in
// MissionsManager::rewardsList, or the merge refuses the mission.
const json kMission = {{"missionType", 3},
                       {"missionId", 2},
                       {"missionRewardsSets", "1,1,1"},
                       {"missionTresholds", "5,10,15"},
                       {"actMissionValue", 4},
                       {"missionEndTimestamp", 1'800'000'000'000},
                       {"missionSuccess", false}};

// The zeros and nullopt say that nothing was sent before the merge, so no sent amounts are added
// to the server's values.
void Merge(const json& profileData, const json& levelsData = json::object()) {
    DatabaseManager::instance().MergeProfile(profileData, levelsData, 0, 0, std::nullopt);
}

// In the level scene the powerup buttons let go of the powerup picked when powerups or levels
// changed; a merge that changed only the mission saves it and leaves them be.
TEST(MergeScenesTest, TheLevelSceneRefreshesItsPowerupButtonsOnlyForPowerupsOrLevels) {
    struct Case {
        const char* name;
        json profileData;
        json levelsData;
        bool deselected;
    };
    const Case cases[] = {
        {"powerups", {{"powerup2", 9}}, json::object(), true},
        {"levels",
         json::object(),
         {{"L_40", {{"PS", true}, {"AT", 0}, {"BS", 1}, {"ST", 1}}}},
         true},
        {"only the mission", {{"missionState", kMission}}, json::object(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ServiceFakes fakes;
        testing_support::BoardHarness h;
        testing_support::LevelDisplay display(h.engine(), h.game());
        h.Load(kOneMove);
        PersistenceObject& app =
            *PersistenceObject::CreateObject(h.engine(), {})->GetComponent<PersistenceObject>();
        h.runner().Step();
        app.actualScene = "CoreGame";
        MissionsManager::rewardsList.sets = {{1, {{6, 10}}}};
        h.game().guiMode = GUI_MODE::PORTRAIT;
        display.buttons[0][1]->Select();
        // The button at index 1 picks powerup id 2; after the merge an id of 0 means that none is
        // picked.
        ASSERT_EQ(h.game().ActiveHandPowerupId(), 2);
        const uint64_t saves = ProfileManager::instance().saves();

        Merge(c.profileData, c.levelsData);
        // A save is expected in all three cases, so a pick that stays at 2 cannot come from a
        // merge that did nothing.
        EXPECT_GT(ProfileManager::instance().saves(), saves);
        EXPECT_EQ(h.game().ActiveHandPowerupId(), c.deselected ? 0 : 2);
        MissionsManager::rewardsList = RewardsSetsList();
    }
}

// The profile viewer makes way for the map after a merge, once its curtain is idle; the map
// stand-in has nothing to refresh.
TEST(MergeScenesTest, TheProfileViewerMakesWayForTheMap) {
    engine::TempDataFolder folder;
    testing_support::ServiceFakes fakes;
    engine::HeadlessRunner runner;
    testing_support::ResetApplicationState();
    Fader::firstRun = false;
    int mapsBuilt = 0;
    runner.engine().scenes().Register("ProfileViewer",
                                      [](engine::Engine& e) { Fader::CreateObject(e, false); });
    runner.engine().scenes().Register("Map", [&](engine::Engine& e) {
        ++mapsBuilt;
        Fader::CreateObject(e, false);
    });
    PersistenceObject::CreateObject(runner.engine(), {});
    runner.engine().scenes().LoadScene("ProfileViewer");
    runner.Step();
    PersistenceObject::instance()->actualScene = "ProfileViewer";

    Merge({{"coins", 5}});
    EXPECT_FALSE(Fader::instance()->FadedOut()) << "its curtain still opening: nothing happens";
    ASSERT_TRUE(runner.RunUntil([] { return Fader::instance()->FadedOut(); }, 120));
    // Sixty more steps show that the first merge left no scene change waiting for the curtain.
    runner.Step(60);
    EXPECT_EQ(mapsBuilt, 0);

    Merge({{"coins", 6}});
    ASSERT_TRUE(runner.RunUntil([&] { return mapsBuilt == 1; }, 300));
    EXPECT_EQ(PersistenceObject::instance()->actualScene, "Map");

    // Waiting for the map's own curtain rules it out as the reason why the next merge builds no
    // second map.
    ASSERT_TRUE(runner.RunUntil([] { return Fader::instance()->FadedOut(); }, 120));
    Merge({{"coins", 7}, {"monster", 3}});
    runner.Step(120);
    EXPECT_EQ(mapsBuilt, 1);
    EXPECT_EQ(ProfileManager::instance().profile.lastDestroyedMonsterId, 3);
}

}  // namespace
