#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// Keeps a widget drawn at a fixed size (its design, in reference pixels) whole inside its
// parent's rectangle, whatever the screen: scaled down or up evenly about its pivot so that it
// just fits. The start windows lay their panel out once and let it follow the room the layout
// gives it in portrait and in landscape. The scale follows the parent's last layout, so a
// resized screen shows it from the next frame.
class ScaleToFitParent : public engine::Behaviour {
public:
    engine::Vector2 designSize{1000.0f, 1000.0f};

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};
