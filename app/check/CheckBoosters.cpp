/*
 * Registers a scene that plays a level with a driver object beside it. The driver polls the level
 * and its board each frame, and once both are ready it fills in the boosters window's list and
 * activates it. The first opening is automatic; later ones follow a key press.
 */
#include "app/check/CheckBoosters.h"

#include <vector>

#include "app/GameScenes.h"
#include "board/BoardController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "level/GameController.h"
#include "level/windows/WindowActivateBoosters.h"

namespace CheckBoosters {

namespace {

// Opens the level's boosters window once the level has started on a settled board, and again
// at the keys once it has gone.
class BoostersDriver : public engine::Behaviour {
protected:
    void Update() override {
        const GameController* game = GameController::instance();
        const BoardController* board = BoardController::instance();
        // A busy board holds back the keys as well as the first opening.
        if (game == nullptr || board == nullptr || !game->IsLevelStarted() || board->busy) {
            return;
        }
        engine::GameObject* object = game->rewardWindow.get();
        // While the window is still active nothing below runs, so its list is not replaced under
        // it.
        if (object == nullptr || object->activeSelf()) {
            return;
        }
        if (!opened_) {
            opened_ = true;
            Open(*object, {0, 1, 2});
        } else if (engine().input().KeyPressed(kOneKey)) {
            Open(*object, {2});
        } else if (engine().input().KeyPressed(kTwoKey)) {
            Open(*object, {0, 2});
        } else if (engine().input().KeyPressed(kThreeKey)) {
            Open(*object, {0, 1, 2});
        }
    }

private:
    static void Open(engine::GameObject& object, std::vector<int> boosters) {
        if (auto* window = object.GetComponent<WindowActivateBoosters>()) {
            // The list is set before activation, so whatever the window runs on becoming active
            // already finds it.
            window->boosters = std::move(boosters);
            object.SetActive(true);
        }
    }

    bool opened_ = false;
};

void BuildBoostersOverLevel(engine::Engine& e) {
    GameScenes::BuildLevelSceneOf(e, kLevel);
    e.CreateObject(kBoostersOverLevel)->AddComponent<BoostersDriver>();
}

}  // namespace

void Register(engine::Engine& engine) {
    engine.scenes().Register(kBoostersOverLevel, BuildBoostersOverLevel);
}

}  // namespace CheckBoosters
