#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

// The window of a board that had to be reshuffled ten times in a row without a move: the level
// is lost, with no rescue. Its give-up path comes with the level's windows.
class WindowGameOver : public engine::ui::Window {
public:
    engine::Ref<engine::GameObject> levelFailedWindow;  // switched on after giving up
};
