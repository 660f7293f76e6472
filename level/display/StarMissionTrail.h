#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Tracked.h"

namespace engine {
class SpriteRenderer;
namespace ui {
class RectTransform;
}
}  // namespace engine

// A star that flies from the level-summary window down to the mission indicator, dipping
// below the straight way, and then circles it while it fades. It stays, unseen, until the
// level scene ends.
class StarMissionTrail : public engine::Behaviour {
public:
    // Called by the level-summary window right after it made the trail.
    void Prepare(engine::ui::RectTransform* source, engine::ui::RectTransform* target);

    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::ui::RectTransform> sourceObject;
    engine::Ref<engine::ui::RectTransform> targetObject;
    // [0] flight, [1] angle round the target (radians), [2] alpha.
    std::array<float, 3> per{0.0f, 0.0f, 1.0f};
    // 0 flying, 1 circling.
    int step = 0;
    // The target's height in world units.
    float unit = 0.0f;

protected:
    void Update() override;
};
