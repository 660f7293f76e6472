#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Input;
}  // namespace engine

namespace engine::sdl {

// Pointer actions a test or a demo plays into the window as if the player made them: each is
// fed, as a mouse event, just before the frame it names runs. Positions are world units, so a
// script reads like the board ("press on this cell, let go on that one") whatever the window
// size.
//
// Written as "FRAME:ACTION:X:Y" entries separated by spaces or ';', ACTION being down, move or
// up: "10:down:-0.5:1.5 12:move:0.5:1.5 14:up:0.5:1.5" swaps two cells.
struct PointerAction {
    enum class Kind { Down, Move, Up };

    uint64_t frame = 0;
    Kind kind = Kind::Move;
    Vector2 world;

    bool operator==(const PointerAction&) const = default;
};

class PointerScript {
public:
    // Nothing for a script with a malformed entry; `error` then says which.
    static std::optional<PointerScript> Parse(std::string_view text, std::string* error = nullptr);

    // The actions due before `frame` runs, in script order, each handed out once.
    std::vector<PointerAction> TakeDue(uint64_t frame);

    // The whole pixel, counted from the screen's upper-left corner as mouse events are, that
    // the action's world point lands on through the camera.
    static Vector2 MousePixel(const Camera& camera, Vector2 world);
    // Feeds the action into the input as the window does with the mouse events it makes of
    // it, so a headless run of a script sees the same pointer as a window run.
    static void Feed(Input& input, const Camera& camera, const PointerAction& action);
    bool empty() const { return next_ >= actions_.size(); }
    const std::vector<PointerAction>& actions() const { return actions_; }

private:
    std::vector<PointerAction> actions_;  // by frame, script order within a frame
    size_t next_ = 0;
};

}  // namespace engine::sdl
