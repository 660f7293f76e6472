#pragma once

#include "app/ui/Closeable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

// The window that opens when the moves run out before the objectives are met: it offers five
// more moves, or gives the level up. The level controller switches it on and hands it the
// level-failed values for the report it sends when the player gives up.
//
// Its pages, its offer and its give-up path come with the level's windows; here it holds the
// values and closes.
class WindowOutOfMoves : public engine::ui::Window, public Closeable {
public:
    // The level-failed report as the level stood when the window opened.
    struct LevelFailedParams {
        int levelNumber = 0;
        int points = 0;
        int time = 0;
        int stars = 0;
        int objective1Left = -1;
        int objective2Left = -1;
        int objective3Left = -1;
        int powerupUsesCount = 0;
        int add5MovesCount = 0;
        int movesSpent = 0;
        bool coinNotCollected = false;
        bool operator==(const LevelFailedParams&) const = default;
    };

    void SetLogLevelFailedParams(int levelNumber, int points, int time, int stars,
                                 int objective1Left, int objective2Left, int objective3Left,
                                 int powerupUsesCount, int add5MovesCount, int movesSpent,
                                 bool coinNotCollected);
    const LevelFailedParams& analyticsParams() const { return params_; }

    void Close() override { engine::ui::Window::Close(); }

    engine::Ref<engine::GameObject> levelFailedWindow;  // switched on after giving up
    engine::Ref<engine::GameObject> shopWindow;         // a ShopWindowLink; may be absent

private:
    LevelFailedParams params_;
};
