#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include "level/buttons/PowerupButton.h"
#include "level/windows/WindowActivateBoosters.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/LevelDisplay.h"
#include "tests/support/ServiceFakes.h"
#include "tests/support/SyncReset.h"

namespace {

using testing_support::BoardHarness;
using testing_support::LevelDisplay;

// One horizontal move, at the top left; nothing else lines up.
constexpr const char* kOneMove = "1 2 1 1\n2 3 4 5\n3 4 5 6\n4 5 6 2";

// The application object, where the start-level windows leave the boosters chosen, and the
// booster window, for a level about to start. The window keeps what it was handed (it would
// deliver it and go on its first frame).
struct BoosterScene {
    explicit BoosterScene(BoardHarness& h)
        : app(*PersistenceObject::CreateObject(h.engine(), {})->GetComponent<PersistenceObject>()) {
        engine::GameObject* object = h.engine().CreateObject("RewardWindow");
        window = object->AddComponent<WindowActivateBoosters>();
        window->SetEnabled(false);
        object->SetActive(false);
        h.game().rewardWindow = object;
        h.game().windowActivateBoostersScript = window;
        testing_support::ResetSyncManager();
        ProfileManager::instance().profile.onlineProfile = true;
    }

    PersistenceObject& app;
    WindowActivateBoosters* window = nullptr;
};

std::vector<std::string> BoosterReports(const testing_support::ServiceFakes& fakes) {
    std::vector<std::string> uses;
    for (const std::string& line : fakes.analytics->Lines("eventAnalytics")) {
        if (const size_t at = line.find("BoosterUse_"); at != std::string::npos) {
            uses.push_back(line.substr(at, line.find_first_of(" \"", at) - at));
        }
    }
    return uses;
}

// The boosters chosen before the level are paid in their order from the mana there is; one
// that cannot be paid any more is dropped, and the choice is used up either way.
TEST(GameControllerHelpTest, TheChosenBoostersArePaidInOrderFromTheManaThereIs) {
    struct Case {
        const char* name;
        int mana;
        std::array<bool, 3> chosen;
        std::vector<int> paid;
        int manaLeft;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"all three from 150: the moves alone",
         150,
         {true, true, true},
         {0},
         60,
         {"BoosterUse_Moves"}},
        {"liners and bombs from 170",
         170,
         {false, true, true},
         {1, 2},
         10,
         {"BoosterUse_Liners", "BoosterUse_Boombs"}},
        {"none affordable", 70, {true, true, false}, {}, 70, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ServiceFakes fakes;
        BoardHarness h;
        BoosterScene scene(h);
        ProfileManager::instance().profile.mana = c.mana;
        scene.app.boosterSelected = c.chosen;
        h.Load(kOneMove);
        EXPECT_EQ(scene.window->boosters, c.paid);
        EXPECT_EQ(h.game().rewardWindow->activeSelf(), !c.paid.empty());
        EXPECT_EQ(ProfileManager::instance().profile.mana, c.manaLeft);
        EXPECT_EQ(DatabaseManager::instance().transactions.mana, c.manaLeft - c.mana);
        EXPECT_EQ(BoosterReports(fakes), c.reports);
        EXPECT_EQ(scene.app.boosterSelected, (std::array<bool, 3>{}));
        EXPECT_FALSE(h.game().shuldCheckBoostersOnStartup);
        if (!c.paid.empty()) {
            ProfileManager::instance().ClearProfile();
            ASSERT_FALSE(ProfileManager::instance().Load());
            EXPECT_EQ(ProfileManager::instance().profile.mana, c.manaLeft) << "saved";
        }
    }
    ProfileManager::instance().ClearProfile();
}

// The check runs once a level: without boosters and without a tooltip asked for, nothing shows,
// and boosters chosen later are not paid in this level.
TEST(GameControllerHelpTest, TheBoosterCheckRunsOnceALevel) {
    BoardHarness h;
    LevelDisplay display(h.engine(), h.game());
    BoosterScene scene(h);
    ProfileManager::instance().profile.mana = 500;
    h.Load(kOneMove);
    EXPECT_FALSE(h.game().shuldCheckBoostersOnStartup);
    EXPECT_FALSE(h.game().pwpToolTipShown);
    EXPECT_FALSE(display.toolTipLandscape->activeSelf());
    scene.app.boosterSelected = {true, true, true};
    scene.app.shuldShowPowerupToolTip = true;
    h.runner().Step();
    EXPECT_TRUE(scene.window->boosters.empty());
    EXPECT_EQ(ProfileManager::instance().profile.mana, 500);
    EXPECT_FALSE(h.game().pwpToolTipShown);
    ProfileManager::instance().ClearProfile();
}

// Asked for and with no booster paid, the tooltip points at an unlocked powerup button: next to
// it in both layouts, mirrored in portrait for the two buttons on the right. A press hides it.
TEST(GameControllerHelpTest, TheTooltipPointsAtAnUnlockedButtonUntilAPress) {
    for (int unlocked = 0; unlocked < 5; ++unlocked) {
        SCOPED_TRACE(unlocked);
        BoardHarness h;
        LevelDisplay display(h.engine(), h.game());
        BoosterScene scene(h);
        for (int i = 0; i < 5; ++i) {
            display.buttons[1][static_cast<size_t>(i)]->enabled = i == unlocked;
        }
        scene.app.shuldShowPowerupToolTip = true;
        h.Load(kOneMove);
        EXPECT_FALSE(scene.app.shuldShowPowerupToolTip);
        ASSERT_TRUE(h.game().pwpToolTipShown);
        const engine::Vector3 landscape = LevelDisplay::ButtonPosition(true, unlocked);
        const engine::Vector3 portrait = LevelDisplay::ButtonPosition(false, unlocked);
        EXPECT_EQ(display.toolTipLandscape->transform().localPosition(),
                  engine::Vector3(landscape.x - 0.04f, landscape.y - 0.05f, -50.0f));
        EXPECT_EQ(display.toolTipPortrait->transform().localPosition(),
                  engine::Vector3(portrait.x - 0.045f, portrait.y + 0.06f, -50.0f));
        EXPECT_TRUE(display.toolTipLandscape->activeSelf());
        EXPECT_EQ(display.toolTipPortrait->activeSelf(), unlocked < 3);
        EXPECT_EQ(display.toolTipPortraitFlip->activeSelf(), unlocked >= 3);
        h.runner().PressAt({50.0f, 50.0f});
        EXPECT_FALSE(h.game().pwpToolTipShown);
        EXPECT_FALSE(display.toolTipLandscape->activeSelf());
        EXPECT_FALSE(display.toolTipPortraitFlip->activeSelf());
    }
}

// After ten quiet seconds a powerup button plays its reminder, never while the pointer is held
// and never a second one while one plays; a press stops it.
TEST(GameControllerHelpTest, TheReminderWaitsForTenQuietSecondsWithThePointerUp) {
    BoardHarness h;
    LevelDisplay display(h.engine(), h.game());
    const auto clip =
        std::make_shared<engine::AnimationClip>(PowerupButton::kReminderClip, 0.5f, true);
    for (auto& layout : display.buttons) {
        for (PowerupButton* button : layout) {
            auto* animation = button->gameObject().AddComponent<engine::Animation>();
            animation->AddClip(clip);
            animation->SetDefaultClip(PowerupButton::kReminderClip);
            button->reminderAnimation = animation;
        }
    }
    h.Load(kOneMove);
    GameController& game = h.game();
    auto playing = [&] {
        int count = 0;
        for (auto& layout : display.buttons) {
            for (PowerupButton* button : layout) {
                count += button->reminderAnimation->isPlaying() ? 1 : 0;
            }
        }
        return count;
    };
    // Held off the board from the start: eleven seconds and no reminder. The ten seconds then
    // start again from the missed one.
    h.runner().PressAt({50.0f, 50.0f});
    h.runner().Step(11 * 60);
    EXPECT_FALSE(game.pwpReminderPlaying);
    h.runner().ReleaseAt({50.0f, 50.0f});
    h.runner().Step(8 * 60);
    EXPECT_FALSE(game.pwpReminderPlaying);
    h.runner().Step(2 * 60);
    EXPECT_TRUE(game.pwpReminderPlaying);
    EXPECT_EQ(playing(), 2) << "the same button in both layouts";
    h.runner().Step(11 * 60);
    EXPECT_EQ(playing(), 2) << "one reminder at a time";
    h.runner().PressAt({50.0f, 50.0f});
    EXPECT_FALSE(game.pwpReminderPlaying);
    EXPECT_EQ(playing(), 0);
}

TEST(GameControllerHelpTest, APowerupButtonIsFoundByItsIdInTheLayoutShown) {
    BoardHarness h;
    LevelDisplay display(h.engine(), h.game());
    h.Load(kOneMove);
    GameController& game = h.game();
    struct Case {
        GUI_MODE mode;
        int id;
        engine::Vector3 position;
    };
    const Case cases[] = {
        {GUI_MODE::PORTRAIT, 2, LevelDisplay::ButtonPosition(false, 1)},
        {GUI_MODE::LANDSCAPE_NARROW, 5, LevelDisplay::ButtonPosition(true, 4)},
        {GUI_MODE::PORTRAIT, 9, {1.0f, 1.0f, 1.0f}},
        {GUI_MODE::LANDSCAPE_NARROW, 0, {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        game.guiMode = c.mode;
        EXPECT_EQ(game.GetPowerupButtonPosition(c.id), c.position);
    }
}

}  // namespace
