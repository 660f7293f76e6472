#include "app/check/CheckTutorialTip.h"

#include "app/GameScenes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "level/GameController.h"
#include "level/tutorial/Tutorial.h"
#include "level/tutorial/TutorialTip.h"

namespace CheckTutorialTip {

namespace {

// Gives the level's tutorial the scene's tip once the level has been built (and the table has
// given it the level's own), before the level starts.
class TipGiver : public engine::Behaviour {
protected:
    void Start() override {
        const GameController* game = GameController::instance();
        Tutorial* tutorial = game != nullptr ? game->tutorialScript.get() : nullptr;
        if (tutorial == nullptr) {
            return;
        }
        tutorial->tips.clear();
        tutorial->tips.push_back(FirstTip());
    }
};

void BuildTutorialTip(engine::Engine& e) {
    GameScenes::BuildLevelSceneOf(e, kLevel);
    e.CreateObject(kTutorialTip)->AddComponent<TipGiver>();
}

}  // namespace

TutorialTip FirstTip() {
    TutorialTip tip(1);
    tip.AddEnabledTiles({4, 2, 5, 2});
    tip.AddOverlayElement({4, 2, 5, 1, 5, 2, 5, 3});
    tip.AddHand(4, 2, 5, 2, 0.0f);
    tip.AddText(
        Tutorial::Localize("Swap these tiles to match three identical gems", "TUTORIAL_1_1"),
        DIRECTION::UP);
    tip.AddHideCondition(HIDE_CONDITION::MAKE_MATCH, 0);
    return tip;
}

void Register(engine::Engine& engine) {
    engine.scenes().Register(kTutorialTip, BuildTutorialTip);
}

}  // namespace CheckTutorialTip
