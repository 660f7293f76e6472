#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "level/windows/LossAversionWindow.h"

// Opened by the settings window's quit button once the player has made a move: it confirms
// that leaving the level costs the attempt and a life (no life while unlimited lives run), and
// warns first, on its mission page, when a running mission would lose progress
// (LossAversionWindow). Quitting pays and takes the player to the map through the curtain; the
// window stays on screen until the scene changes, and from the moment the give-up started every
// further press is ignored, as are presses while it is closing. Not Closeable: the shop button
// leaves it be.
class WindowGiveUp : public LossAversionWindow {
public:
    // The mission page at the first press when a mission is at stake; otherwise the level is
    // given up and the map loads.
    void QuitLevelClicked();
    // Back to the level.
    void BackToGameClicked();

    engine::Ref<engine::GameObject> livePanel;  // the first page: the life at stake

protected:
    void OnEnable() override;

private:
    bool givingUp_ = false;
};
