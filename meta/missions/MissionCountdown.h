#pragma once

#include <cstdint>
#include <string>

namespace engine::ui {
class Text;
}

// The time the running mission has left, as the indicator, the mission window and the mission
// button write it: whole seconds on the wall clock up to the mission's end, never below 0,
// shown as hours, minutes and seconds of two digits each ("49:30:05": the hours run past a day).
class MissionCountdown {
public:
    MissionCountdown() = delete;

    // Whole seconds from now to the mission's end time, truncated; 0 once it has passed.
    static int64_t SecondsLeft();
    static std::string Text(int64_t seconds);
    // Rewrites `timer` only when the seconds left differ from `spTime` (the last second
    // written; -1 forces a rewrite), and keeps the new value there.
    static void Write(engine::ui::Text* timer, int64_t& spTime);
};
