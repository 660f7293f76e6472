#pragma once

#include <functional>

// What the level says, this frame, about pressing one of its own buttons (the moves display,
// the menu button, the powerup buttons). Each button allows a press on its own mix of these;
// none allows one before the level has started or once it is finished.
struct LevelPressGate {
    bool levelStarted = false;
    bool levelFinished = false;
    bool windowOpen = false;
    bool tipShown = false;
    bool boardBusy = false;

    // As the level controller, its tutorial and the board stand now. Without a level
    // controller nothing has started.
    static LevelPressGate Now();
    // The tutorial's tip on screen keeps this powerup (1..5) from being picked.
    static bool PowerupLocked(int powerupId);

    // The tutorial as the buttons see it: a tip on screen, and whether that tip keeps a
    // powerup from being picked. Empty asks the level controller's tutorial; the buttons'
    // own tests put a tip up here, since a tutorial shows tips only on its tutorial levels.
    struct TutorialView {
        std::function<bool()> tipShown;
        std::function<bool(int powerupId)> powerupLocked;
    };
    static TutorialView tutorialView;
};
