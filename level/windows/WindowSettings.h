#pragma once

#include "app/ui/Closeable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

// The level's settings window, opened by the menu button: sound and music switches and the way
// out of the level. Its switches and buttons come with the level's windows.
class WindowSettings : public engine::ui::Window, public Closeable {
public:
    void Close() override { engine::ui::Window::Close(); }

    engine::Ref<engine::GameObject> giveUpWindow;  // the level scene's WindowGiveUp
};
