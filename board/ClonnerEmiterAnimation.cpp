/*
 * Runs a glow picture through three steps held in `step`: growing from nothing, pulsing until the
 * game clock passes a deadline, then shrinking and destroying its own object. `per` is the
 * progress inside the current step and is set anew at each hand-over, so the scale carries on
 * without a jump.
 */
#include "board/ClonnerEmiterAnimation.h"

#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void ClonnerEmiterAnimation::Init(double pulseMilliseconds) {
    time = pulseMilliseconds / 1000.0;
}

void ClonnerEmiterAnimation::Created() {
    SetScale(0.0f);
    startTime = engine().time().time();
}

void ClonnerEmiterAnimation::SetScale(float value) {
    scale = value;
    if (engine::GameObject* object = container.get()) {
        object->transform().SetLocalScale({value, value, 1.0f});
    }
}

void ClonnerEmiterAnimation::Update() {
    switch (step) {
        case 0:
            per = Library::UpdatePer(per, 1.0f, 0.035f);
            SetScale((1.0f + pusleScale) * per);
            if (per >= 1.0f) {
                // Growth ends at 1 + pusleScale, 1.2 by default, which is also the peak of the
                // pulse; starting the pulse at per 1 and heading down therefore continues from the
                // same size.
                step = 1;
                per = 1.0f;
                dPer = 0.0f;
            }
            break;
        case 1:
            per = Library::UpdatePer(per, dPer, 0.05f);
            if (dPer == 1.0f && per >= 1.0f) {
                dPer = 0.0f;
            } else if (dPer == 0.0f && per <= 0.0f) {
                dPer = 1.0f;
            }
            SetScale(1.0f + pusleScale * per);
            // startTime was taken in Created, so the frames spent growing use up part of this
            // time.
            if (engine().time().time() > startTime + time) {
                step = 2;
                per = 1.0f;
                // The pulse can end at any size, so the shrinking starts from the scale last
                // shown.
                pulseScaleAtEnd_ = scale;
            }
            break;
        default:
            per = Library::UpdatePer(per, 0.0f, 0.025f);
            SetScale(per * pulseScaleAtEnd_);
            if (per <= 0.0f) {
                engine().Destroy(&gameObject());
            }
            break;
    }
}
