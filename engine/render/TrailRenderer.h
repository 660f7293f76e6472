#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A fading ribbon behind a moving object. The window backend records the object's path and
// draws it; this is the state the game sets.
class TrailRenderer : public Component {
public:
    // Seconds a point of the trail lasts.
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    // The colour at the trail's head (by the object) and the one at its far end; a plain
    // colour is both. The window runs the strip evenly from one to the other along its length.
    Color color() const { return color_; }
    Color endColor() const { return endColor_; }
    void SetColor(Color color) { color_ = endColor_ = color; }
    void SetColors(Color head, Color end) {
        color_ = head;
        endColor_ = end;
    }
    // Whether the moving object adds points to the trail.
    bool emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }

    // Drops the trail drawn so far (an object reused at a new place must not streak there).
    void Clear() { ++clearCount_; }
    // Grows by one per Clear; the backend drops its points when it changes.
    uint64_t clearCount() const { return clearCount_; }

private:
    float time_ = 5.0f;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    Color color_ = Color::White();
    Color endColor_ = Color::White();
    bool emitting_ = true;
    uint64_t clearCount_ = 0;
};

}  // namespace engine
