// The level's backgrounds: ten pictures in each orientation, one template each, and the layer
// far behind the board that the level's two backgrounds are put under.
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GameController.h"
#include "level/LevelBackground.h"
#include "level/LevelSceneParts.h"

namespace LevelScene {

namespace {

constexpr int kBackgrounds = 10;
// The pictures are drawn for a 540 x 960 phone and its landscape twin.
constexpr float kPortraitAspect = 540.0f / 960.0f;
constexpr float kLandscapeAspect = 960.0f / 540.0f;
// Behind everything the level draws, well within the camera's range.
constexpr engine::Vector3 kLayerAt{0.0f, 0.0f, 100.0f};

void Register(engine::Engine& engine, const std::string& name, float aspect) {
    engine.templates().Register("CGBackgrounds/" + name, [name, aspect](engine::Engine& e) {
        engine::GameObject* background = e.CreateObject(name);
        background->AddComponent<engine::SpriteRenderer>()->SetSprite("CGBackgrounds/" + name);
        background->AddComponent<LevelBackground>()->pictureAspect = aspect;
        return background;
    });
}

}  // namespace

void RegisterBackgroundTemplates(engine::Engine& engine) {
    if (engine.templates().Has("CGBackgrounds/BackgroundPortrait1")) {
        return;
    }
    for (int id = 1; id <= kBackgrounds; ++id) {
        Register(engine, "BackgroundPortrait" + std::to_string(id), kPortraitAspect);
        Register(engine, "BackgroundLandscape" + std::to_string(id), kLandscapeAspect);
    }
}

void BuildBackgroundLayer(engine::Engine& engine, GameController& game) {
    engine::GameObject* layer = engine.CreateObject("CanvasBackground");
    layer->transform().SetPosition(kLayerAt);
    game.canvasBackground = layer;
}

}  // namespace LevelScene
