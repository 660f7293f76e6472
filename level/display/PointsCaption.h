#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class Animation;
class TextLabel;
}  // namespace engine

// The points of a match floating up from the board in its chip's colours; it removes itself
// when its rising animation has played.
class PointsCaption : public engine::Behaviour {
public:
    struct Colours {
        engine::Color top;
        engine::Color bottom;
    };

    // The text and its two colours, one above the other, for the chip that scored.
    void Prepare(const std::string& value, int chipId);
    // The two colours of a chip's points: zero in every channel for a chip without colours of
    // its own (it never scores).
    static Colours ColoursFor(int chipId);

    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::TextLabel> text;

protected:
    void Created() override;
    void Update() override;
};
