#include "app/check/CheckLevelFailed.h"

#include <algorithm>

#include "app/GameScenes.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "common/Constans.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/time/TimeSpan.h"
#include "level/GameController.h"
#include "level/windows/WindowLevelFailed.h"

namespace CheckLevelFailed {

namespace {

// Opens the level-failed window over the level once it has started, after setting the lives
// and mana it is looked at with; again at the key while no window is open.
class LevelFailedDriver : public engine::Behaviour {
protected:
    void Update() override {
        const GameController* game = GameController::instance();
        PersistenceObject* app = PersistenceObject::instance();
        if (game == nullptr || app == nullptr || !app->ReadyToGo() || !game->IsLevelStarted()) {
            return;
        }
        if (!opened_) {
            opened_ = true;
            SetThePlayerUp();
            Open(*app);
        } else if (engine().input().KeyPressed(kOpenKey) && !game->AnyWindowActive()) {
            Open(*app);
        }
        if (engine().input().KeyPressed(kUnlimitedKey)) {
            ToggleUnlimitedLives();
        }
    }

private:
    void SetThePlayerUp() {
        Profile& profile = ProfileManager::instance().profile;
        profile.lives = kLives;
        profile.loseLiveTimestamp =
            engine().wallClock().Now() - engine::TimeSpan(0, 0, 0, kSecondsSinceLifeLost);
        profile.mana = std::min(profile.mana, Constans::boosterManaPrice[0] - 1);
    }

    void ToggleUnlimitedLives() {
        Profile& profile = ProfileManager::instance().profile;
        const engine::DateTime now = engine().wallClock().Now();
        profile.unlimitedLivesTimestamp = profile.unlimitedLivesTimestamp > now
                                              ? now
                                              : now + engine::TimeSpan(0, 0, kUnlimitedMinutes, 0);
    }

    void Open(PersistenceObject& app) {
        engine::GameObject* window = engine().Find("LevelCanvas/SafeArea/WindowLevelFailed");
        // Trying again plays the active level, which must be the one behind the window.
        if (window == nullptr || window->GetComponent<WindowLevelFailed>() == nullptr ||
            (app.levelNumber != kLevel && !app.SetActiveLevel(kLevel))) {
            engine::Log::Error(kLevelFailedOverLevel + ": no level-failed window for level " +
                               std::to_string(kLevel));
            return;
        }
        window->SetActive(true);
    }

    bool opened_ = false;
};

void BuildLevelFailedOverLevel(engine::Engine& e) {
    GameScenes::BuildLevelSceneOf(e, kLevel);
    engine::Engine::BuildScope scope(e);
    // Kept from the first scene when the game came through it; a copy made here removes itself
    // then. It makes the ads manager whose video the window offers.
    GameScenes::CreateApplicationObject(e);
    e.CreateObject(kLevelFailedOverLevel)->AddComponent<LevelFailedDriver>();
}

}  // namespace

void Register(engine::Engine& engine) {
    engine.scenes().Register(kLevelFailedOverLevel, BuildLevelFailedOverLevel);
}

}  // namespace CheckLevelFailed
