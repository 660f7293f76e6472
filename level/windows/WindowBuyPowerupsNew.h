#pragma once

#include "app/ui/Closeable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

// The purchase window of one powerup, opened by its button when none are left: packs of that
// powerup for coins. The packs come with the level's windows; here it knows which powerup.
class WindowBuyPowerupsNew : public engine::ui::Window, public Closeable {
public:
    // The powerup (1..5) whose packs are offered; stored as its index.
    void Prepare(int id) { powerupId = id - 1; }
    void Close() override { engine::ui::Window::Close(); }

    int powerupId = -1;
    engine::Ref<engine::GameObject> shopWindow;  // a ShopWindowLink; may be absent
};
