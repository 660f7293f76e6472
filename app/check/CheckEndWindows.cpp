#include "app/check/CheckEndWindows.h"

#include <string>

#include "app/GameScenes.h"
#include "app/PersistenceObject.h"
#include "board/BoardController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "level/GameController.h"

namespace CheckEndWindows {

namespace {

// Runs the level's moves out once it has played a second, and opens the windows at their keys
// while the level plays and no window is open.
class EndWindowsDriver : public engine::Behaviour {
protected:
    void Update() override {
        GameController* game = GameController::instance();
        BoardController* board = BoardController::instance();
        PersistenceObject* app = PersistenceObject::instance();
        if (game == nullptr || board == nullptr || app == nullptr || !app->ReadyToGo() ||
            !game->IsLevelStarted()) {
            return;
        }
        // Trying again after a give-up plays the active level, which must be the one shown.
        if (app->levelNumber != kLevel && !app->SetActiveLevel(kLevel)) {
            engine::Log::Error(kOutOfMovesOverLevel + ": level " + std::to_string(kLevel) +
                               " cannot be played");
            return;
        }
        if (startedAt_ < 0.0) {
            startedAt_ = engine().time().time();
        }
        const bool playing = !game->lockUpdate && !game->IsLevelFinished() &&
                             !game->AnyWindowActive() && !board->busy;
        if (!playing) {
            return;
        }
        const bool firstTime =
            !ranOut_ && engine().time().time() - startedAt_ >= kOutOfMovesAfterSeconds - 1e-9;
        if (firstTime || engine().input().KeyPressed(kOutOfMovesKey)) {
            ranOut_ = true;
            game->TriggerCheat(CHEAT_CODE::LOSE);
        } else if (engine().input().KeyPressed(kGameOverKey)) {
            // The count the board keeps of its reshuffles in a row, at the tenth.
            board->noMovesCounter = 10;
        } else if (engine().input().KeyPressed(kMoreMovesKey)) {
            Open("WindowGetMoreMoves");
        } else if (engine().input().KeyPressed(kGiveUpKey)) {
            Open("WindowGiveUp");
        }
    }

private:
    void Open(const std::string& name) {
        if (engine::GameObject* window = engine().Find("LevelCanvas/SafeArea/" + name)) {
            window->SetActive(true);
        }
    }

    double startedAt_ = -1.0;
    bool ranOut_ = false;
};

void BuildOutOfMovesOverLevel(engine::Engine& e) {
    GameScenes::BuildLevelSceneOf(e, kLevel);
    engine::Engine::BuildScope scope(e);
    // Kept from the first scene when the game came through it; a copy made here removes itself
    // then. It makes the ads manager whose video the level-failed window offers.
    GameScenes::CreateApplicationObject(e);
    e.CreateObject(kOutOfMovesOverLevel)->AddComponent<EndWindowsDriver>();
}

}  // namespace

void Register(engine::Engine& engine) {
    engine.scenes().Register(kOutOfMovesOverLevel, BuildOutOfMovesOverLevel);
}

}  // namespace CheckEndWindows
