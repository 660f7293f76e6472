#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"

// What keeps a plain window in step with what it reports (the level's number, the points and
// stars of a won level, the powerup on offer): as it opens and on each frame it is open it runs
// its feeds, each of which writes one part of the window from the game's state. A window
// filled just before it is switched on shows its news on its first frame.
class WindowFeeds : public engine::Behaviour {
public:
    std::vector<std::function<void()>> feeds;

    void Refresh() {
        for (const auto& feed : feeds) {
            feed();
        }
    }

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
};
