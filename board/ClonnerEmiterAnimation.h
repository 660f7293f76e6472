#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class GameObject;
}

// The clonner's glow over its own chip: it grows, pulses for as long as the clonner is
// changing chips, then shrinks away and removes itself.
class ClonnerEmiterAnimation : public engine::Behaviour {
public:
    static inline float pusleScale = 0.2f;

    // How long the emitter pulses, in milliseconds counted from when it was made.
    void Init(double pulseMilliseconds);

    engine::Ref<engine::GameObject> container;
    float per = 0.0f;
    float dPer = 0.0f;
    int step = 0;  // 0 growing, 1 pulsing, 2 shrinking
    float scale = 1.0f;
    double startTime = 0.0;  // seconds of game time
    double time = 5.0;       // seconds of pulsing

protected:
    void Created() override;
    void Update() override;

private:
    void SetScale(float value);

    float pulseScaleAtEnd_ = 1.0f;
};
