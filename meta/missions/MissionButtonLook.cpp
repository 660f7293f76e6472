// The mission button: a round badge in the upper left corner of the safe area, the time the
// mission has left written across its foot.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/missions/MissionArt.h"
#include "meta/missions/MissionButton.h"
#include "meta/missions/MissionsLook.h"

namespace MissionsLook {

namespace {

namespace ui = engine::ui;
using engine::Vector2;

// Reference pixels, from the safe area's upper left corner to the button's centre.
constexpr Vector2 kSize{190.0f, 190.0f};
constexpr Vector2 kAt{150.0f, -150.0f};
constexpr Vector2 kTimerMin{-0.2f, -0.2f};
constexpr Vector2 kTimerMax{1.2f, 0.16f};
constexpr int kTimerFont = 40;

}  // namespace

MissionButton* BuildButton(engine::Engine& e, engine::Transform& parent) {
    engine::Engine::BuildScope scope(e);
    ui::RectTransform* area = Widget(e, parent, "MissionButtonArea");
    area->Stretch();
    area->SetFitsSafeArea(true);
    ui::RectTransform* rect = Widget(e, area->transform(), "MissionButton");
    rect->Place({0.0f, 1.0f}, kSize, kAt);
    auto* picture = rect->gameObject().AddComponent<ui::Image>();
    picture->SetSprite(MissionArt::kButton);
    picture->SetPreserveAspect(true);
    rect->gameObject().AddComponent<ui::Button>()->SetTransition(ui::Selectable::Transition::Scale);
    auto* button = rect->gameObject().AddComponent<MissionButton>();
    ui::RectTransform* timer = Widget(e, rect->transform(), "Timer");
    timer->SetAnchors(kTimerMin, kTimerMax);
    timer->SetSizeDelta({});
    button->timer = ShadowedLabel(e, *timer, "", kTimerFont, kCream);
    return button;
}

}  // namespace MissionsLook
