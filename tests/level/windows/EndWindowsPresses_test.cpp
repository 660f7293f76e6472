// What the four end windows' presses cost, across the windows: a press while a window fades out
// (or once the give-up window has started to give up) is ignored, the page that warns of a
// running mission's loss takes the first press, and a life is paid unless unlimited lives say
// otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Fader.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sounds.h"
#include "engine/ui/Text.h"
#include "tests/level/windows/EndWindowsFixture.h"

namespace {

using end_windows::EndWindows;
using engine::TimeSpan;

constexpr const char* kObjective = "objective: 1 10\n";

// Opens one of the windows over level 12 and presses one of its buttons.
struct Opening {
    const char* name;
    std::function<void(EndWindows&)> open;
    std::function<void(EndWindows&)> press;
};

const std::vector<Opening>& GiveUps() {
    static const std::vector<Opening> windows = {
        {"out of moves", [](EndWindows& w) { w.RunOutOfMoves(); },
         [](EndWindows& w) { w.OutOfMoves().ContinueClicked(); }},
        {"game over", [](EndWindows& w) { w.RunIntoGameOver(); },
         [](EndWindows& w) { w.GameOver().ContinueClicked(); }},
        {"give up", [](EndWindows& w) { w.GiveUp().gameObject().SetActive(true); },
         [](EndWindows& w) { w.GiveUp().QuitLevelClicked(); }},
    };
    return windows;
}

// A second tap during the fade (and, on the give-up window, any press once quitting has begun)
// pays nothing more: the coins and the moves, or the attempt and the life, are taken once.
TEST(EndWindowsPressesTest, ASecondTapWhileTheWindowClosesIsIgnored) {
    struct Case {
        const char* name;
        std::function<void(EndWindows&)> open;
        std::function<void(EndWindows&)> press;
        int coins, moves, lives, attempts;
    };
    std::vector<Case> cases = {
        {"out of moves, the offer", [](EndWindows& w) { w.RunOutOfMoves(); },
         [](EndWindows& w) { w.OutOfMoves().GetMovesClicked(); }, 90, 5, 5, 0},
        {"more moves",
         [](EndWindows& w) {
             w.game().UpdateMoves(3);
             w.GetMoreMoves().gameObject().SetActive(true);
         },
         [](EndWindows& w) { w.GetMoreMoves().GetMovesClicked(); }, 90, 8, 5, 0},
    };
    for (const Opening& window : GiveUps()) {
        cases.push_back({window.name, window.open, window.press, 180, -1, 4, 1});
    }
    cases.push_back({"give up, then back", GiveUps()[2].open,
                     [](EndWindows& w) {
                         w.GiveUp().QuitLevelClicked();
                         w.GiveUp().BackToGameClicked();
                         EXPECT_FALSE(w.GiveUp().closeing) << "it waits for the map";
                     },
                     180, -1, 4, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndWindows w;
        w.Start(kObjective, 12);
        w.profile().coins = 180;
        c.open(w);
        w.h.runner().Step(3);
        c.press(w);
        w.h.runner().Step(5);
        c.press(w);
        EXPECT_EQ(w.profile().coins, c.coins);
        if (c.moves >= 0) {
            EXPECT_EQ(w.game().moves, c.moves);
        }
        EXPECT_EQ(w.profile().lives, c.lives);
        EXPECT_EQ(w.attempts(12), c.attempts);
    }
}

// With a mission at stake the first press only turns to the mission page, its kind's icon, the
// value and the warning, and the window darkens to grey over a third of a second; the second
// press gives up, and the mission loses its progress. Without one the first press gives up.
TEST(EndWindowsPressesTest, AMissionAtStakeTakesTheFirstPressOfTheGiveUpButton) {
    const std::vector<Opening> windows = {GiveUps()[0], GiveUps()[2]};
    for (const Opening& window : windows) {
        for (const bool mission : {true, false}) {
            SCOPED_TRACE(std::string(window.name) + (mission ? ", a mission" : ", no mission"));
            EndWindows w;
            if (mission) {
                Profile& p = w.profile();
                p.missionType = static_cast<int32_t>(MISSION_TYPE::FIRE_SUPER_GEMS);
                p.missionId = 1;
                p.actMissionValue = 7;
                p.missionEndTimestamp = EndWindows::kNow + TimeSpan(1, 0, 0, 0);
            }
            w.Start(kObjective, 12);
            window.open(w);
            const bool outOfMoves = std::string(window.name) == "out of moves";
            LossAversionWindow& shown =
                outOfMoves ? static_cast<LossAversionWindow&>(w.OutOfMoves()) : w.GiveUp();
            engine::GameObject& firstPage =
                outOfMoves ? *w.OutOfMoves().objectivesPanel : *w.GiveUp().livePanel;
            EXPECT_EQ(shown.showLossAversion, mission);
            window.press(w);
            if (!mission) {
                EXPECT_EQ(w.attempts(12), 1);
                continue;
            }
            EXPECT_EQ(w.attempts(12), 0);
            EXPECT_FALSE(firstPage.activeSelf());
            EXPECT_TRUE(shown.lossAversionPanel->activeSelf());
            std::string icons;
            for (const auto& icon : shown.missionIcons) {
                icons += icon->activeSelf() ? '1' : '0';
            }
            EXPECT_EQ(icons, "000100000");
            EXPECT_EQ(shown.missionActValue->text(), "7");
            EXPECT_NE(shown.lossAversionDescryption->text().find("ALL"), std::string::npos);
            w.h.runner().Step(10);
            EXPECT_NEAR(shown.per, 0.5f, 0.06f);
            w.h.runner().Step(12);
            EXPECT_FLOAT_EQ(shown.per, 1.0f);
            EXPECT_NEAR(shown.panel->color().r, 0.6226f, 1e-3f);
            EXPECT_NEAR(shown.headerText->color().g, 0.6226f, 1e-3f);
            EXPECT_FALSE(shown.closeing);
            window.press(w);
            EXPECT_EQ(w.attempts(12), 1);
            EXPECT_EQ(w.profile().actMissionValue, 0);
        }
    }
}

// Unlimited lives keep the life (the attempt still counts): the loss windows as they stood when
// they opened, the give-up window as they stand when the player quits. A player with no life
// left still gives up, at 0.
TEST(EndWindowsPressesTest, UnlimitedLivesAndNoLivesLeft) {
    struct Case {
        const char* window;
        int lives;
        int unlimitedMinutes;  // from the opening; 0 none
        int pressAfterMinutes;
        int livesAfter;
    };
    const Case cases[] = {
        {"out of moves", 3, 10, 1, 3}, {"out of moves", 3, 10, 20, 3}, {"game over", 3, 10, 20, 3},
        {"give up", 3, 10, 1, 3},      {"give up", 3, 10, 20, 2},      {"out of moves", 0, 0, 1, 0},
        {"game over", 0, 0, 1, 0},     {"give up", 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + ", " + std::to_string(c.lives) + " lives, " +
                     std::to_string(c.unlimitedMinutes) + " min unlimited, pressed after " +
                     std::to_string(c.pressAfterMinutes));
        EndWindows w;
        w.Start(kObjective, 12);
        w.profile().lives = c.lives;
        if (c.unlimitedMinutes > 0) {
            w.profile().unlimitedLivesTimestamp =
                EndWindows::kNow + TimeSpan(0, 0, c.unlimitedMinutes, 0);
        }
        const Opening* window = nullptr;
        for (const Opening& each : GiveUps()) {
            window = std::string(each.name) == c.window ? &each : window;
        }
        ASSERT_NE(window, nullptr);
        window->open(w);
        const bool lossWindow = std::string(c.window) != "give up";
        EXPECT_EQ(w.profile().loseLiveAtStart, lossWindow && c.unlimitedMinutes == 0);
        w.h.runner().AdvanceWallClock(TimeSpan(0, 0, c.pressAfterMinutes, 0));
        window->press(w);
        EXPECT_EQ(w.profile().lives, c.livesAfter);
        EXPECT_EQ(w.attempts(12), 1);
        EXPECT_FALSE(w.profile().loseLiveAtStart);
        if (lossWindow) {
            EXPECT_TRUE(w.LevelFailed().activeSelf());
        }
    }
}

// Five more moves on top of the three left, and the level plays on; the window opens in
// silence, where the give-up window opens with the window sound. Short of coins: the shop, with
// the window to bring back.
TEST(EndWindowsPressesTest, MoreMovesAddFiveDuringPlay) {
    std::vector<std::string> sounds;
    engine::ui::Sounds::SetWindowOpen([&sounds] { sounds.push_back("windowApear"); });
    EndWindows w;
    w.Start(kObjective, 12);
    w.profile().coins = 100;
    w.game().UpdateMoves(3);
    w.GetMoreMoves().gameObject().SetActive(true);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(w.GetMoreMoves().movesPriceText->text(), "90");
    w.GetMoreMoves().GetMovesClicked();
    EXPECT_EQ(w.game().moves, 8);
    EXPECT_EQ(w.profile().coins, 10);
    EXPECT_FALSE(w.game().lockUpdate);
    EXPECT_EQ(w.game().add5MovesCount, 1);
    w.LetClose();

    w.GetMoreMoves().gameObject().SetActive(true);
    w.GetMoreMoves().GetMovesClicked();
    EXPECT_TRUE(w.shop->opened);
    EXPECT_EQ(w.shop->backWindow.get(), &w.GetMoreMoves().gameObject());
    EXPECT_EQ(w.game().moves, 8);
    EXPECT_TRUE(w.GetMoreMoves().closeing);

    w.GiveUp().gameObject().SetActive(true);
    EXPECT_EQ(sounds, std::vector<std::string>{"windowApear"});
    engine::ui::Sounds::SetWindowOpen(nullptr);
}

// Quitting loads the map through the curtain.
TEST(EndWindowsPressesTest, QuittingTheLevelLoadsTheMap) {
    EndWindows w;
    w.Start(kObjective, 12);
    Fader::firstRun = false;
    Fader::CreateObject(w.h.engine(), false);
    w.GiveUp().gameObject().SetActive(true);
    w.GiveUp().QuitLevelClicked();
    EXPECT_EQ(Fader::instance()->sceneToLoad, "Map");
    EXPECT_EQ(w.attempts(12), 1);
}

}  // namespace
