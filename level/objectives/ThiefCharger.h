#pragma once

#include <array>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

// A thief's token: it waits a moment, takes one move from the player as it sets off, and
// flies from the moves display to the thief's chip with a label that shrinks away as it
// arrives.
class ThiefCharger : public engine::Behaviour {
public:
    using OnEnd = std::function<void(int r, int c)>;

    // The arc side of the tokens made next, -1 at the start of a run. The board turns it over
    // after each thief's tokens, so one thief's tokens all bow one way and the next one's the
    // other; it keeps its value from level to level.
    static int DIR;

    // Starts from where the token stands, waits `delayMs` milliseconds, then flies to `end`.
    void Initialize(int row, int column, engine::Vector3 end, int delayMs, OnEnd onEndCallback);

    // Shown while the token flies.
    engine::Ref<engine::GameObject> textContainer;
    float speed = 0.02f;
    // The waiting step per frame (from the delay).
    float delay = 0.0f;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    bool active = false;
    int r = 0;
    int c = 0;
    // [0] waiting, [1] flight, [2] the label's scale.
    std::array<float, 3> per{};
    bool mustDestroy = true;
    bool soundPlayed = false;
    bool startFly = false;
    int direction = 0;
    // Found on the token at its first frame.
    engine::Ref<engine::ParticleSystem> particles;
    OnEnd onEnd;

protected:
    void Start() override;
    void Update() override;

private:
    bool landed_ = false;
};
