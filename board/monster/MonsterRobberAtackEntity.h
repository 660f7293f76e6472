#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// The copy of a chip the robber has stolen, flying off its cell into the robber on a curve
// that bends to the right of its way; it swells half way and shrinks to nothing as it
// arrives. It is only a picture: the chip left the board when the robber took it.
class MonsterRobberAtackEntity : public engine::Behaviour {
public:
    static constexpr float kDepth = -10.0f;
    // The monster's mouth, above its centre.
    static constexpr float kMouthLift = 0.25f;
    static constexpr float kFlightStep = 0.02f;  // 0.83 s
    static constexpr float kShrinkFrom = 0.75f;  // of the flight
    static constexpr float kShrinkStep = 0.08f;  // 0.21 s
    static constexpr float kSwellStep = 0.02f;
    static constexpr float kSwell = 0.75f;

    // From the stolen chip's cell to the monster, after `delayMs`.
    void Prepare(engine::Vector3 start, engine::Vector3 end, int delayMs);
    bool Finished() const { return finished; }

    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    // The curve's control point.
    engine::Vector3 midPosition;
    // 0 the wait, 2 the flight, 3 the shrink at its end, 4 the swell.
    std::array<float, 5> per{};
    float delay = 0.0f;
    bool finished = false;

protected:
    void Update() override;
};
