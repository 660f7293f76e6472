#pragma once

#include "engine/ui/Window.h"

// Opened by the settings window's quit button once the player has made a move: it confirms that
// leaving the level costs the attempt and a life. Not Closeable: the shop button leaves it be.
//
// Its pages and its give-up path come with the level's windows.
class WindowGiveUp : public engine::ui::Window {};
