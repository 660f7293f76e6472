#include "app/GameScenes.h"

#include <algorithm>
#include <optional>

#include "app/Fader.h"
#include "app/LoadingScreenController.h"
#include "app/LocalizationManager.h"
#include "app/MapStandIn.h"
#include "app/PersistenceObject.h"
#include "app/ServiceTemplates.h"
#include "app/SoundManager.h"
#include "app/TargetFrameRate.h"
#include "app/title/TitleScreenController.h"
#include "board/BoardController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "level/GameController.h"
#include "level/LevelDefinition.h"
#include "level/LevelManager.h"
#include "level/LevelScene.h"

#ifndef QUILLMERE_FIRST_SCENE
#define QUILLMERE_FIRST_SCENE "Loading"
#endif

namespace GameScenes {

namespace {

// The board sits at this depth in the level scene; its pictures are in front of it.
constexpr float kBoardDepth = -15.0f;

// Starts the level of the level scene: the level it was built for, else the level the
// application object made active, or the first level for a level scene started on its own (a
// developer's --scene CoreGame).
class LevelSceneSetup : public engine::Behaviour {
public:
    std::optional<int> levelNumber;

protected:
    void Start() override {
        int number = levelNumber.value_or(kFirstLevel);
        std::optional<LevelDefinition> level;
        if (const PersistenceObject* app = PersistenceObject::instance();
            !levelNumber && app && app->level) {
            number = app->levelNumber;
            level = app->level;
        } else {
            level = LevelManager::LoadLevel("level" + std::to_string(number));
        }
        GameController* game = GameController::instance();
        if (!level || game == nullptr) {
            engine::Log::Error("CoreGame: level " + std::to_string(number) + " cannot be played");
            return;
        }
        game->StartLevel(*level, number);
    }
};

void BuildFirstScene(engine::Engine& e) {
    e.CreateObject("TargetFrameRate")->AddComponent<TargetFrameRate>();
    SoundManager::CreateObject(e);
    LocalizationManager::CreateObject(e);
    CreateApplicationObject(e);
    LoadingScreenController::CreateObject(e);
    Fader::CreateObject(e, true);
}

void BuildLevelSceneFor(engine::Engine& e, std::optional<int> levelNumber) {
    e.camera().SetPosition(kLevelCameraPosition);
    e.camera().SetOrthographicSize(kLevelCameraSize);
    e.CreateObject("LevelScene")->AddComponent<LevelSceneSetup>()->levelNumber = levelNumber;
    // Kept from the first scene when the game came through it; a copy made here removes
    // itself then.
    SoundManager::CreateObject(e);
    LocalizationManager::CreateObject(e);
    LevelScene::Build(e);
    Fader::CreateObject(e, false);
}

void BuildLevelScene(engine::Engine& e) {
    BuildLevelSceneFor(e, std::nullopt);
}

}  // namespace

void CreateApplicationObject(engine::Engine& engine) {
    // The social-post reward requester joins the templates once it exists.
    PersistenceObject::CreateObject(
        engine,
        {.adsManager = std::string(ServiceTemplates::kAdsManager),
         .furtherAnalytics = std::string(ServiceTemplates::kFurtherAnalyticsObject),
         .devToDevPersistenceObject = std::string(ServiceTemplates::kDevToDevPersistenceObject),
         .webhookRewardRequester = {}});
}

void BuildLevelSceneOf(engine::Engine& engine, int levelNumber) {
    BuildLevelSceneFor(engine, levelNumber);
}

const std::string& FirstScene() {
    static const std::string name = QUILLMERE_FIRST_SCENE;
    return name;
}

BoardPlacement FitBoard(const engine::Camera& camera, VectorGeneric2<int> usedDims, int shiftRows,
                        int shiftCols) {
    const engine::Vector2 view = camera.viewSize();
    const float rows = static_cast<float>(std::max(usedDims.x, 1));
    const float cols = static_cast<float>(std::max(usedDims.y, 1));
    const float scale = std::min(kBoardRoom * view.x / cols, kBoardRoom * view.y / rows);
    const engine::Vector3 centre = camera.position();
    return {{centre.x + scale / 2.0f * static_cast<float>(shiftCols),
             centre.y - scale / 2.0f * static_cast<float>(shiftRows), kBoardDepth},
            scale};
}

void Register(engine::Engine& engine) {
    engine.scenes().Register(FirstScene(), BuildFirstScene);
    engine.scenes().Register(kCoreGame, BuildLevelScene);
    TitleScreenController::Register(engine);
    // Until the map exists its scene plays on to the next level.
    engine.scenes().Register(MapStandIn::kScene, MapStandIn::BuildScene);
}

}  // namespace GameScenes
