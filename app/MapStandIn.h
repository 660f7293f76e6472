#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Engine;
}

// The scene "Map" until the map exists. The level's windows go back to it once a level is over,
// and it plays on at once: it makes the next level to play active, the one after the highest
// level passed, and opens it through the curtain, which stays closed from the level left to the
// level opened. It shows nothing but the curtain. The map takes its place with its pins, its
// popups and the avatar's walk to the level it opened.
class MapStandIn : public engine::Behaviour {
public:
    static inline const std::string kScene = "Map";

    // The scene: the application object (kept from the first scene when the game came through
    // it; a copy made here removes itself then), the curtain and the stand-in.
    static void BuildScene(engine::Engine& engine);

    // The level after `highestPassed`, no further than the game's last level and the last level
    // packaged (`packaged` tells whether a level's file is there); a level missing below the
    // last packaged one gives way to the next one that is there. Level 1 without any.
    static int NextLevel(int highestPassed, const std::function<bool(int)>& packaged);
    // The level's file is among the packaged levels.
    static bool IsPackaged(int number);

protected:
    void Update() override;

private:
    bool asked_ = false;
};
