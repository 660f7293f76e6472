#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class ParticleSystem;
}

// A spark that flies to a board cell and, as it lands, lets whoever made it put a special
// chip there: the bonus phase's sparks from the moves display, the pre-level boosters' and
// the infuse and rainbow boosters' on the board.
class FinisherCharger : public engine::Behaviour {
public:
    using OnEnd = std::function<void(int r, int c, int pwp)>;

    // Starts from where the spark stands. `pwp` comes back with the landing: the kind of
    // special to make there, as the creator counts kinds. A creator that wants the spark to
    // bow sets `direction` (-1 or 1) before its first frame.
    void Initialize(int row, int column, int pwpValue, engine::Vector3 end, OnEnd onEndCallback);

    float speed = 0.04f;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    bool active = false;
    int r = 0;
    int c = 0;
    int pwp = 0;
    float per = 0.0f;
    bool mustDestroy = true;
    bool soundPlayed = false;
    // 0 flies straight; -1 and 1 bow to either side.
    int direction = 0;
    // Found on the spark at its first frame.
    engine::Ref<engine::ParticleSystem> particles;
    OnEnd onEnd;

protected:
    void Start() override;
    void Update() override;

private:
    bool landed_ = false;
};
