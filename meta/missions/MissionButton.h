#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine::ui {
class Text;
}

// The map's mission button, with the time the running mission has left; it hides itself when
// no mission runs, and once the mission's end has passed. What a tap on it opens is the map's
// (the mission window, from the mission button).
class MissionButton : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> timer;
    // The last whole second written to the timer; -1 forces a rewrite.
    int64_t spTime = -1;

protected:
    void Created() override;
    void Update() override;
};
