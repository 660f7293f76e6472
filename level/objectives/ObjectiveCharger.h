#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class TrailRenderer;
}

// The token that flies from a destroyed piece to its objective slot; the slot counts down
// when it lands, so the level sees an objective met only once its last token is home.
class ObjectiveCharger : public engine::Behaviour {
public:
    using OnEnd = std::function<void(int id)>;

    // Trail colours.
    enum class OBCECTIVE_CHARGER_COLOR { YELLOW = 0, ORANGE, RED, PURPLE, BLUE, GREEN, WHITE };

    // Starts from where the token stands; `param` is the jelly colour of a jelly token.
    void Initialize(int objectiveId, engine::Vector3 end, OnEnd onEndCallback, int param);
    void SetTrailColor(OBCECTIVE_CHARGER_COLOR color);
    static OBCECTIVE_CHARGER_COLOR ColorFor(int objectiveId, int param);

    int id = 0;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    bool active = false;
    float per = 0.0f;
    float speed = 0.05f;
    bool mustDestroy = true;
    float direction = 1.0f;
    engine::Ref<engine::TrailRenderer> trail;
    OnEnd onEnd;

protected:
    void Start() override;
    void Update() override;

private:
    bool landed_ = false;
};
