#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

// The window of a board that had to be reshuffled ten times in a row without a move: the level
// is lost, with no rescue. While it is open the player's life is held, as in the out-of-moves
// window; its continue button gives the level up (the attempt and the life are paid) and opens
// the level-failed window. The level controller reported the loss as it opened it. Not
// Closeable: the shop button leaves it be. Its button is ignored while it is closing.
class WindowGameOver : public engine::ui::Window {
public:
    void ContinueClicked();

    engine::Ref<engine::GameObject> levelFailedWindow;  // switched on after giving up
    // Unlimited lives ran when the window opened: no life is held, and none is paid.
    bool infinityLives = false;

protected:
    void OnEnable() override;
    // Opening quiets the music for a moment under the out-of-moves sound.
    void PlayOpeningSound() override;
};
