#include "level/display/StarMissionTrail.h"

#include <cmath>
#include <numbers>

#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

void StarMissionTrail::Prepare(engine::ui::RectTransform* source,
                               engine::ui::RectTransform* target) {
    sourceObject = source;
    targetObject = target;
    if (target != nullptr) {
        const auto corners = target->GetWorldCorners();
        unit = corners[1].y - corners[0].y;  // upper left above lower left
    }
}

void StarMissionTrail::Update() {
    const engine::ui::RectTransform* source = sourceObject.get();
    const engine::ui::RectTransform* target = targetObject.get();
    if (source == nullptr || target == nullptr) {
        return;
    }
    constexpr float kPi = std::numbers::pi_v<float>;
    const engine::Vector3 to = target->worldCenter();
    if (step == 0) {
        per[0] = Library::UpdatePer(per[0], 1.0f, 0.03f);
        if (per[0] >= 1.0f) {
            step = 1;
        }
        const engine::Vector3 from = source->worldCenter();
        const engine::Vector3 end{to.x, to.y - unit * 0.5f, 0.0f};
        engine::Vector3 at = from + (end - from) * per[0];
        // It dips below the straight way.
        at.y -= 2.0f * unit * std::sin(kPi * per[0]);
        at.z = 0.0f;
        transform().SetPosition(at);
        const float size = unit * (1.0f - 0.5f * per[0]) * 1.5f;
        transform().SetLocalScale({size, size, 1.0f});
        return;
    }
    // Round the target's centre at half its height, from the bottom where the flight ended.
    per[1] += 13.0f * engine().time().deltaTime();
    transform().SetPosition({to.x + 0.5f * unit * std::cos(per[1] - kPi / 2.0f),
                             to.y + 0.5f * unit * std::sin(per[1] - kPi / 2.0f), 0.0f});
    per[2] = Library::UpdatePer(per[2], 0.0f, 0.02f);
    if (engine::SpriteRenderer* picture = sprite.get()) {
        picture->SetColor({1.0f, 1.0f, 1.0f, per[2]});
    }
}
