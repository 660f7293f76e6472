#pragma once

#include "app/ui/Closeable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

// Opened from the moves display during play: five more moves for coins, on top of the moves
// left. Its offer comes with the level's windows.
class WindowGetMoreMoves : public engine::ui::Window, public Closeable {
public:
    void Close() override { engine::ui::Window::Close(); }

    engine::Ref<engine::GameObject> shopWindow;  // a ShopWindowLink; may be absent
};
