#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine::ui {
class RectTransform;
}

// Where the parts of the level summary stand in its panel: on an upright screen the stars go
// across the top with the points and the best score under them, on a wide one the stars and the
// points share the panel's left; while a mission runs its indicator takes the panel's right and
// the rest moves over for it. The look fills it; the window applies it whenever the screen
// turns and as it opens.
class LevelSummaryLayout : public engine::Component {
public:
    struct Anchors {
        engine::Vector2 min;
        engine::Vector2 max;
    };
    // A part's anchors on an upright screen, the same with the mission, on a wide screen, and
    // the same with the mission.
    struct Part {
        engine::Ref<engine::ui::RectTransform> rect;
        std::array<Anchors, 4> anchors;
    };

    std::vector<Part> parts;

    void Apply(bool landscape, bool mission) const;
};
