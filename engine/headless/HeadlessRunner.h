#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

namespace engine {

// Drives an engine without a window: fixed 1/60 s frames, nothing drawn. Tests, the
// replay and simulation commands, and `make run` before a window exists, all run on it.
//
// The pointer helpers play the player's hand: each feeds the pointer and runs the frames
// that the game needs to see it, so after PressAt the game has seen the press, and after
// TapAt it has seen the press on one frame and the release on the next. World points go
// through the engine's camera as it is when they are fed.
class HeadlessRunner {
public:
    explicit HeadlessRunner(EngineConfig config = {}) : engine_(config) {}

    Engine& engine() { return engine_; }

    // Runs `frames` frames.
    void Step(uint64_t frames = 1);
    // Runs frames until `condition` holds after a frame; returns false when it still does
    // not hold after `maxFrames` frames.
    bool RunUntil(const std::function<bool()>& condition, uint64_t maxFrames);

    // --- Pointer (one frame each, unless said otherwise) ---------------------------------------
    void PressAt(Vector2 world);
    void ReleaseAt(Vector2 world);
    // Press, then release: two frames.
    void TapAt(Vector2 world);
    // Press at `from`, move in a straight line over `frames` frames (at least one), ending at
    // `to`, then release there: frames + 2 frames.
    void DragFromTo(Vector2 from, Vector2 to, int frames);
    // The same in screen pixels (lower left origin).
    void PressAtScreen(Vector2 screen);
    void ReleaseAtScreen(Vector2 screen);
    void TapAtScreen(Vector2 screen);

    // --- Keys ----------------------------------------------------------------------------------
    // Key down on one frame and up on the next: two frames.
    void PressKey(Key key);
    // Feeds a key state for the next frame without running it.
    void SetKeyHeld(Key key, bool held) { engine_.input().SetKeyHeld(key, held); }
    // Types `utf8` as the platform would have composed it from the keys: one frame.
    void TypeText(std::string_view utf8);

    // --- Wall clock ----------------------------------------------------------------------------
    // Freezes the game's wall clock at a local time; it moves only when advanced.
    void SetWallClock(DateTime local) { engine_.wallClock().SetNow(local); }
    void AdvanceWallClock(TimeSpan span) { engine_.wallClock().Advance(span); }

private:
    Vector2 ToScreen(Vector2 world);

    Engine engine_;
};

}  // namespace engine
