#pragma once

#include <cstdint>
#include <optional>

#include "engine/input/Key.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace engine::sdl {

class GameWindow;

// The engine's key for an SDL scancode; Key::None for keys the game does not read.
Key KeyFromScancode(int scancode);

// Turns what SDL reports into the engine's state: the left mouse button or the first finger
// into the pointer, keys into key state, typed text into the input's text, the window's size into
// the screen's (so game code sees a landscape screen once the window is wider than high), lost
// focus into released input, and a window minimised or hidden into the application's pause (a
// phone's trip to the background), shown or restored again into its resume. Losing the focus is no
// pause: the player still sees the board beside another window.
class EventPump {
public:
    EventPump(const GameWindow& window, Engine& engine);

    // Handles every waiting event; false once the player asked to close the window.
    bool Pump();
    // Whether the window's picture was lost (uncovered, restored) since the last call: the
    // next frame must be drawn whole even when nothing in it changed.
    bool TakeExposed();
    // Handles one event; false when it asks to close.
    bool Handle(const SDL_Event& event);
    // Makes the engine's screen the window's drawing surface.
    void SyncScreenSize();
    // Whether the window is away (minimised or hidden), so the game is paused.
    bool away() const { return away_; }

private:
    void PointerAt(float pixelX, float pixelY);
    void ReleaseInput();
    void SetAway(bool away);

    const GameWindow& window_;
    Engine& engine_;
    // The finger that drives the pointer while it touches; others are ignored.
    std::optional<int64_t> finger_;
    bool exposed_ = true;
    bool away_ = false;
};

}  // namespace engine::sdl
