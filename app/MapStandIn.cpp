#include "app/MapStandIn.h"

#include <algorithm>

#include "app/Fader.h"
#include "app/GameScenes.h"
#include "app/LocalizationManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/platform/Log.h"

void MapStandIn::BuildScene(engine::Engine& engine) {
    engine::Engine::BuildScope scope(engine);
    GameScenes::CreateApplicationObject(engine);
    // The curtain's texts are the game's own.
    LocalizationManager::CreateObject(engine);
    engine.CreateObject("MapStandIn")->AddComponent<MapStandIn>();
    Fader::CreateObject(engine, false);
}

int MapStandIn::NextLevel(int highestPassed, const std::function<bool(int)>& packaged) {
    int last = Constans::maxLevel;
    while (last > GameScenes::kFirstLevel && !packaged(last)) {
        --last;
    }
    int next = std::clamp(highestPassed + 1, GameScenes::kFirstLevel, last);
    while (next < last && !packaged(next)) {
        ++next;
    }
    return next;
}

bool MapStandIn::IsPackaged(int number) {
    return engine::Resources::Exists("Levels/level" + std::to_string(number));
}

// Once the application object has done its first frame (which makes level 1 active), so that
// the level chosen here is the one that stays.
void MapStandIn::Update() {
    PersistenceObject* app = PersistenceObject::instance();
    Fader* curtain = Fader::instance();
    if (asked_ || app == nullptr || !app->ReadyToGo() || curtain == nullptr) {
        return;
    }
    asked_ = true;
    const int next = NextLevel(ProfileManager::instance().profile.GetMaxLevel(), IsPackaged);
    if (!app->SetActiveLevel(next)) {
        // The level scene plays the level that was active, rather than none.
        engine::Log::Error(kScene + ": level " + std::to_string(next) + " cannot be played");
    }
    // The curtain came down over the level that was left: it stays down and goes straight to
    // its wait before the load, the interstitial rule included, instead of sliding away and in
    // again over an empty screen.
    const bool closed = curtain->per == 1.0f;
    curtain->LoadScene(GameScenes::kCoreGame);
    if (closed) {
        curtain->per = 1.0f;
        curtain->SetPosition(0.0f);
    }
}
