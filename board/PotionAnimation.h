#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class SpriteRenderer;
}

// The fruit's wobble after it lands: its shader reads the sprite's red and green channels.
class PotionAnimation : public engine::Behaviour {
public:
    void Activate();

    engine::Ref<engine::SpriteRenderer> potion;
    float strength = 0.04f;
    float per = 0.0f;
    bool active = false;

protected:
    void Created() override;
    void Update() override;

private:
    void SetRest();
};
