#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/ProfileManager.h"
#include "board/BoardController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/DateTime.h"
#include "level/GameController.h"
#include "level/windows/WindowGameOver.h"
#include "level/windows/WindowGetMoreMoves.h"
#include "level/windows/WindowGiveUp.h"
#include "level/windows/WindowOutOfMoves.h"
#include "tests/support/LevelSceneHarness.h"
#include "tests/support/ServiceFakes.h"
#include "tests/support/StartWindows.h"

namespace end_windows {

// A board with one line to make (the swap of (1, 2) and (0, 2)) and none made.
inline constexpr const char* kBoard = "1 1 2 3\n3 4 1 5\n5 6 2 4\n2 3 4 5\n";

// The level scene headless with its real windows, for the out-of-moves, game-over, more-moves
// and give-up windows: the analytics recorded, a new player's profile, the wall clock at kNow,
// a shop double in place of the level's shop. Start plays a level of the board above with the
// header lines given ("objective: 1 10\n..."), as level number `level`. One per case of a
// table: each is a scene of its own.
//
//     EndWindows w;
//     w.Start("objective: 1 10\n", 15);
//     w.RunOutOfMoves();
//     w.OutOfMoves().GetMovesClicked();
class EndWindows {
public:
    static inline const engine::DateTime kNow{2024, 6, 1, 12, 0, 0};

    EndWindows() {
        h.runner().SetWallClock(kNow);
        shop = h.engine().CreateObject("ShopDouble")->AddComponent<testing_support::ShopDouble>();
    }

    void Start(const std::string& objectives, int level = 1) {
        h.Start(objectives + kBoard, level);
        h.runner().RunUntil([&] { return h.game().IsLevelStarted() && !Busy(); }, 600);
        OutOfMoves().shopWindow = &shop->gameObject();
        GetMoreMoves().shopWindow = &shop->gameObject();
    }

    // The moves run out: the controller opens the out-of-moves window on the next settled
    // frame.
    void RunOutOfMoves() {
        game().UpdateMoves(0);
        ASSERT_TRUE(h.runner().RunUntil([&] { return game().lockUpdate; }, 600));
        ASSERT_TRUE(OutOfMoves().isOpen());
    }
    // The tenth reshuffle in a row: the controller opens the game-over window.
    void RunIntoGameOver() {
        h.board().noMovesCounter = 10;
        ASSERT_TRUE(h.runner().RunUntil([&] { return game().lockUpdate; }, 600));
        ASSERT_TRUE(GameOver().isOpen());
    }
    // The window's fade to its end.
    void LetClose() { h.runner().Step(30); }

    bool Busy() const { return h.board().busy || game().objectiveChargersCount != 0; }
    GameController& game() const { return h.game(); }
    Profile& profile() const { return ProfileManager::instance().profile; }
    int attempts(int level = 1) const {
        return profile().levelStats[static_cast<size_t>(level)].attempts;
    }
    WindowOutOfMoves& OutOfMoves() const {
        return *game().outOfMovesWindow->GetComponent<WindowOutOfMoves>();
    }
    WindowGameOver& GameOver() const {
        return *game().gameOverWindow->GetComponent<WindowGameOver>();
    }
    WindowGetMoreMoves& GetMoreMoves() {
        return *Window("WindowGetMoreMoves")->GetComponent<WindowGetMoreMoves>();
    }
    WindowGiveUp& GiveUp() { return *Window("WindowGiveUp")->GetComponent<WindowGiveUp>(); }
    engine::GameObject& LevelFailed() { return *Window("WindowLevelFailed"); }
    engine::GameObject* Window(const std::string& name) {
        engine::GameObject* window = h.engine().Find("LevelCanvas/SafeArea/" + name);
        EXPECT_NE(window, nullptr) << name;
        return window;
    }

    // The progression ends the analytics heard: one per level reported as failed.
    int FailedReports() const {
        int reports = 0;
        for (const std::string& line : fakes.analytics->Lines("eventAnalytics")) {
            reports += line.find("progressionEnd") != std::string::npos ? 1 : 0;
        }
        return reports;
    }

    testing_support::ServiceFakes fakes;
    testing_support::LevelSceneHarness h;
    testing_support::ShopDouble* shop = nullptr;
};

}  // namespace end_windows
