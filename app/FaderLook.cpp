#include "app/Fader.h"
#include "app/LocalizationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

const char* const kCurtainSprite = "UI/CurtainPattern";
const char* const kBlockerSprite = "UI/White";
// The two texts on the curtain: the game's name over the middle, and what it is doing.
const char* const kTitle = "Quillmere";
const char* const kLoading = "Loading...";
constexpr int kTitleSize = 110;
constexpr int kLoadingSize = 54;

engine::ui::Text* Label(engine::Engine& engine, const char* name, engine::Transform& parent,
                        engine::Vector2 anchor, int size, std::string text) {
    auto* rect = engine.CreateObject(name, &parent)->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0.0f, anchor.y}, {1.0f, anchor.y});
    rect->SetSizeDelta({0.0f, static_cast<float>(size) * 1.5f});
    auto* label = rect->gameObject().AddComponent<engine::ui::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

engine::GameObject* Fader::CreateObject(engine::Engine& engine, bool firstScene) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = engine.CreateObject("Fader");
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    // Its texts keep a size that suits a wide window as well as a tall one.
    canvas->SetMatchWidthOrHeight(0.5f);

    // Clear and still over the whole screen: while the curtain moves nothing behind it can be
    // pressed, the part of the screen it has not covered yet included.
    auto* blocker = engine.CreateObject("Blocker", &object->transform())
                        ->AddComponent<engine::ui::RectTransform>();
    blocker->Stretch();
    auto* blockerImage = blocker->gameObject().AddComponent<engine::ui::Image>();
    blockerImage->SetSprite(kBlockerSprite);
    blockerImage->SetColor({1.0f, 1.0f, 1.0f, 0.0f});

    auto* container = engine.CreateObject("Container", &object->transform())
                          ->AddComponent<engine::ui::RectTransform>();
    container->Stretch();
    auto* image = engine.CreateObject("Image", &container->transform())
                      ->AddComponent<engine::ui::RectTransform>();
    image->Stretch();
    auto* picture = image->gameObject().AddComponent<engine::ui::Image>();
    picture->SetSprite(kCurtainSprite);

    const LocalizationManager* texts = LocalizationManager::instance();
    auto* fader = object->AddComponent<Fader>();
    fader->firstScene = firstScene;
    fader->container = container;
    fader->childImage = picture;
    fader->childText = {
        Label(engine, "Title", container->transform(), {0.5f, 0.55f}, kTitleSize, kTitle),
        Label(engine, "Loading", container->transform(), {0.5f, 0.42f}, kLoadingSize,
              texts != nullptr ? texts->LocalizeString(kLoading) : kLoading)};
    fader->SetAlpha(1.0f);
    return object;
}
