#include "app/GameScenes.h"

#include "app/LocalizationManager.h"
#include "app/SoundManager.h"
#include "app/TargetFrameRate.h"
#include "engine/core/Engine.h"

#ifndef QUILLMERE_FIRST_SCENE
#define QUILLMERE_FIRST_SCENE "Loading"
#endif

namespace GameScenes {

const std::string& FirstScene() {
    static const std::string name = QUILLMERE_FIRST_SCENE;
    return name;
}

void Register(engine::Engine& engine) {
    engine.scenes().Register(FirstScene(), [](engine::Engine& e) {
        e.CreateObject("TargetFrameRate")->AddComponent<TargetFrameRate>();
        SoundManager::CreateObject(e);
        LocalizationManager::CreateObject(e);
    });
}

}  // namespace GameScenes
