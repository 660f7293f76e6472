#include "app/ui/UIOverlay.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// The dimming is the plain white picture tinted black, over the whole screen; while it shows
// it also catches the pointer, so nothing behind an open window can be pressed.
const char* const kDimSprite = "UI/White";

}  // namespace

UIOverlay* UIOverlay::CreateObject(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = engine.CreateObject("UIOverlay", &parent);
    object->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* picture = object->AddComponent<engine::ui::Image>();
    picture->SetSprite(kDimSprite);
    picture->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    picture->SetEnabled(false);
    auto* overlay = object->AddComponent<UIOverlay>();
    overlay->imageGO = object;
    return overlay;
}
