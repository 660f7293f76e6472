#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

namespace engine {
class SpriteRenderer;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

// A star that flies from the level-summary window down to the mission indicator, dipping
// below the straight way, and then circles it while it fades. It stays, unseen, until the
// level scene ends.
//
// Its way is worked out in world units through the camera. A trail that is a widget (the
// summary's own, under the window so that it is drawn over the panel) is put where that world
// point lands on its canvas, one world unit a side at scale 1; any other is a world object.
class StarMissionTrail : public engine::Behaviour {
public:
    // Called by the level-summary window right after it made the trail: the star stands on the
    // source, ready to leave.
    void Prepare(engine::ui::RectTransform* source, engine::ui::RectTransform* target);

    // The picture of a world trail, or of a widget trail.
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::ui::Image> picture;
    engine::Ref<engine::ui::RectTransform> sourceObject;
    engine::Ref<engine::ui::RectTransform> targetObject;
    // [0] flight, [1] angle round the target (radians), [2] alpha.
    std::array<float, 3> per{0.0f, 0.0f, 1.0f};
    // 0 flying, 1 circling.
    int step = 0;
    // The target's height in world units.
    float unit = 0.0f;

    // Where the star stands in world units (for a widget trail, where it is drawn).
    engine::Vector3 WorldPosition() const;

protected:
    void Update() override;

private:
    void Fly();
    // Puts the star at a world point, `size` world units large.
    void Place(engine::Vector3 at, float size);

    engine::Vector3 world_;
};
