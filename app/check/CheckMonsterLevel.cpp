/*
 * Builds an ordinary level scene and adds one object whose component waits for the level to start,
 * then opens the powerup buttons once with the profile's counts.
 */
#include "app/check/CheckMonsterLevel.h"

#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "level/GameController.h"
#include "level/buttons/PowerupButton.h"

namespace CheckMonsterLevel {

namespace {

// Opens the powerup buttons once the level has started (the level's start decides which are
// locked, so they are opened after it).
class PowerupsOpener : public engine::Behaviour {
protected:
    // Polls each frame until the controller exists and reports a started level; after the one
    // opening, opened_ makes it return at once.
    void Update() override {
        const GameController* game = GameController::instance();
        if (opened_ || game == nullptr || !game->IsLevelStarted()) {
            return;
        }
        const auto& counts = ProfileManager::instance().profile.powerups;
        for (const auto* buttons :
             {&game->powerupButonsPortraitScript, &game->powerupButonsLandscapeScript}) {
            // Button i shows counts[i], so both layouts and the profile must keep the powerups in
            // the same order. Empty references are skipped.
            for (size_t i = 0; i < buttons->size(); ++i) {
                if (PowerupButton* button = (*buttons)[i].get()) {
                    button->Open(counts[i]);
                }
            }
        }
        opened_ = true;
    }

private:
    bool opened_ = false;
};

void BuildMonsterLevel(engine::Engine& e) {
    GameScenes::BuildLevelSceneOf(e, kLevel);
    e.CreateObject(kMonsterLevel)->AddComponent<PowerupsOpener>();
}

}  // namespace

void Register(engine::Engine& engine) {
    engine.scenes().Register(kMonsterLevel, BuildMonsterLevel);
}

}  // namespace CheckMonsterLevel
