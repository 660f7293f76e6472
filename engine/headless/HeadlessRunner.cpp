/*
 * Feeds pointer, key and text events into the engine's input and then runs fixed-step frames so
 * the game sees them. The world-point helpers convert to screen pixels and pass on to the screen
 * versions, and taps and drags are built from presses and releases.
 */
#include "engine/headless/HeadlessRunner.h"

#include <algorithm>

namespace engine {

void HeadlessRunner::Step(uint64_t frames) {
    for (uint64_t i = 0; i < frames; ++i) {
        engine_.Frame(Time::kFixedStep, Time::kFixedStep);
    }
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, uint64_t maxFrames) {
    for (uint64_t i = 0; i < maxFrames; ++i) {
        engine_.Frame(Time::kFixedStep, Time::kFixedStep);
        // The condition is tested only after a frame, so at least one frame runs even if it
        // already holds, unless maxFrames is 0.
        if (condition()) {
            return true;
        }
    }
    return false;
}

Vector2 HeadlessRunner::ToScreen(Vector2 world) {
    return engine_.camera().WorldToScreenPoint(Vector3(world)).xy();
}

void HeadlessRunner::PressAtScreen(Vector2 screen) {
    engine_.input().SetPointerPosition(screen);
    engine_.input().SetPointerHeld(true);
    Step();
}

void HeadlessRunner::ReleaseAtScreen(Vector2 screen) {
    engine_.input().SetPointerPosition(screen);
    engine_.input().SetPointerHeld(false);
    Step();
}

void HeadlessRunner::TapAtScreen(Vector2 screen) {
    PressAtScreen(screen);
    ReleaseAtScreen(screen);
}

void HeadlessRunner::PressAt(Vector2 world) {
    PressAtScreen(ToScreen(world));
}

void HeadlessRunner::ReleaseAt(Vector2 world) {
    ReleaseAtScreen(ToScreen(world));
}

void HeadlessRunner::TapAt(Vector2 world) {
    PressAt(world);
    // The point is converted again after the press frame, so a camera that moved during it is
    // taken into account.
    ReleaseAt(world);
}

void HeadlessRunner::DragFromTo(Vector2 from, Vector2 to, int frames) {
    frames = std::max(frames, 1);
    PressAt(from);
    for (int i = 1; i <= frames; ++i) {
        // With 4 frames t runs 0.25, 0.5, 0.75, 1, so the last move lands on the end point before
        // the release.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        engine_.input().SetPointerPosition(ToScreen(from + (to - from) * t));
        Step();
    }
    ReleaseAt(to);
}

void HeadlessRunner::PressKey(Key key) {
    engine_.input().SetKeyHeld(key, true);
    Step();
    engine_.input().SetKeyHeld(key, false);
    Step();
}

void HeadlessRunner::TypeText(std::string_view utf8) {
    engine_.input().AddText(utf8);
    Step();
}

}  // namespace engine
