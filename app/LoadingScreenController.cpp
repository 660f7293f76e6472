/*
 * Builds the loading screen's objects and leaves the screen once the application object is ready.
 * Update polls for that each frame; the first time it holds, a routine waits and then hands the
 * next scene's name to the curtain.
 */
#include "app/LoadingScreenController.h"

#include "app/Fader.h"
#include "app/PersistenceObject.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kTitleSize = 110;

}  // namespace

engine::GameObject* LoadingScreenController::CreateObject(engine::Engine& engine) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = engine.CreateObject("LoadingScreen");
    // The same scaling as the curtain's, so that its name stays where the curtain shows it.
    object->AddComponent<engine::ui::Canvas>()->SetMatchWidthOrHeight(0.5f);
    auto* background = engine.CreateObject("Background", &object->transform())
                           ->AddComponent<engine::ui::RectTransform>();
    background->Stretch();
    auto* picture = background->gameObject().AddComponent<engine::ui::Image>();
    picture->SetSprite("UI/White");
    picture->SetColor(kBackground);
    auto* title = engine.CreateObject("Title", &object->transform())
                      ->AddComponent<engine::ui::RectTransform>();
    title->SetAnchors({0.0f, 0.55f}, {1.0f, 0.55f});
    // The title's box takes its height from the font size: 110 * 1.5 = 165 units.
    title->SetSizeDelta({0.0f, kTitleSize * 1.5f});
    auto* text = title->gameObject().AddComponent<engine::ui::Text>();
    text->SetText("Quillmere");
    text->SetFontSize(kTitleSize);
    text->SetRaycastTarget(false);
    object->AddComponent<LoadingScreenController>();
    return object;
}

void LoadingScreenController::Update() {
    const PersistenceObject* app = PersistenceObject::instance();
    if (flag && app != nullptr && app->ReadyToGo()) {
        // Cleared before the routine starts, so that the frames passing during its wait cannot
        // start a second one.
        flag = false;
        StartRoutine(OpenNextScene());
    }
}

engine::Routine LoadingScreenController::OpenNextScene() {
    co_await engine::WaitSeconds(kWaitSeconds);
    // Looked up after the wait, so no pointer to the curtain is held while the routine is
    // suspended.
    if (Fader* fader = Fader::instance()) {
        fader->LoadScene(kNextScene);
    }
}
