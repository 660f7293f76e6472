#include "app/check/CheckMapGround.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// In front of the world, behind the curtain and the house ad, as the scenes' interfaces are.
constexpr int kSortingOrder = 100;
constexpr float kMatchWidthOrHeight = 0.5f;
// The grass of the map behind the counters.
const engine::Color kMapColour{0.36f, 0.62f, 0.33f, 1.0f};

}  // namespace

engine::GameObject* BuildCheckMapGround(engine::Engine& e) {
    namespace ui = engine::ui;
    engine::GameObject* root = e.CreateObject("MapCanvas");
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetMatchWidthOrHeight(kMatchWidthOrHeight);
    auto* ground = e.CreateObject("Map", &root->transform())->AddComponent<ui::RectTransform>();
    ground->Stretch();
    auto* grass = ground->gameObject().AddComponent<ui::Image>();
    grass->SetSprite("UI/White");
    grass->SetColor(kMapColour);
    grass->SetRaycastTarget(false);
    return root;
}
