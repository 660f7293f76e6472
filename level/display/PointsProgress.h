#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class SpriteRenderer;
}

// The points bar under the stars: its sprite's own material draws it filled to "_Fill", which
// creeps toward the points reached (0.005 a frame).
class PointsProgress : public engine::Behaviour {
public:
    // A new target fill, 0..1, crept up to over the next frames.
    void Set(float progress);
    // Shown and target at once.
    void SetImmediately(float progress);

    engine::Ref<engine::SpriteRenderer> sprite;
    float actValue = 0.0f;
    // The level controller writes the target here as points come in.
    float realValue = 0.0f;
    float step = 0.005f;

protected:
    void Created() override;
    void Update() override;

private:
    void Show();
};
