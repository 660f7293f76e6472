#pragma once

#include "engine/core/Behaviour.h"

// A level's background picture: it fills the camera's view whatever the screen's shape,
// keeping the picture's own proportions (the parts beyond the view are cut away), far behind
// everything the level draws.
class LevelBackground : public engine::Behaviour {
public:
    // The picture's width over its height.
    float pictureAspect = 1.0f;

    // Sizes the picture to the view now.
    void Fill();

protected:
    void Created() override { Fill(); }
    void LateUpdate() override { Fill(); }
};
