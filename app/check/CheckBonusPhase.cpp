#include "app/check/CheckBonusPhase.h"

#include <optional>

#include "app/GameScenes.h"
#include "common/Enums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Animation.h"
#include "level/GameController.h"
#include "level/LevelDefinition.h"
#include "level/LevelManager.h"
#include "level/LevelSceneParts.h"
#include "level/buttons/SkipFinisherButton.h"

namespace CheckBonusPhase {

namespace {

// Wins level 1 as soon as it has started and starts it again once its bonus phase is over,
// for as long as the scene runs. It comes after the level controller in the frame, so it
// sees each step the frame the controller took it.
class BonusPhaseDriver : public engine::Behaviour {
protected:
    void Start() override {
        level_ = LevelManager::LoadLevel("level" + std::to_string(GameScenes::kFirstLevel));
        if (!level_) {
            engine::Log::Error(kBonusPhase + ": level 1 cannot be played");
        }
    }

    void Update() override {
        GameController* game = GameController::instance();
        if (game == nullptr || !level_) {
            return;
        }
        if (game->finishLevelStep >= 5) {
            PlayAgain(engine(), *game, *level_);
            return;
        }
        WinAtOnce(*game);
    }

private:
    std::optional<LevelDefinition> level_;
};

// The skip button as the scene built it: switched off, ready to come on and slide away again.
void ResetSkipButton(GameController& game) {
    engine::GameObject* object = game.skipFinisherButton.get();
    if (object == nullptr) {
        return;
    }
    object->SetActive(false);
    if (auto* skip = object->GetComponent<SkipFinisherButton>()) {
        skip->isHideing = false;
        if (engine::Animation* slide = skip->animation.get()) {
            slide->Sample(SkipFinisherButton::kHideClip, 0.0f);
        }
    }
}

void BuildBonusPhase(engine::Engine& e) {
    const engine::SceneManager::Builder* level = e.scenes().Find(GameScenes::kCoreGame);
    if (level == nullptr) {
        engine::Log::Error(kBonusPhase + ": the level scene is not registered");
        return;
    }
    (*level)(e);
    engine::Engine::BuildScope scope(e);
    e.CreateObject("BonusPhase")->AddComponent<BonusPhaseDriver>();
}

}  // namespace

bool WinAtOnce(GameController& game) {
    if (!game.IsLevelStarted() || game.IsLevelFinished() || game.IsAllObjectivesAchieved()) {
        return false;
    }
    game.TriggerCheat(CHEAT_CODE::WIN);
    return true;
}

void PlayAgain(engine::Engine& engine, GameController& game, const LevelDefinition& level) {
    if (engine::GameObject* summary = game.levelSummaryWindow.get()) {
        summary->SetActive(false);
    }
    ResetSkipButton(game);
    if (engine::GameObject* played = game.levelCompletedCaption.get()) {
        engine.Destroy(played);
    }
    {
        engine::Engine::BuildScope scope(engine);
        LevelScene::BuildLevelCompletedCaption(engine, game);
    }
    game.levelComlpetedCaptionAnimationState =
        game.levelCompletedCaption.get() != nullptr
            ? game.levelCompletedCaption->GetComponentInChildren<engine::Animation>(true)
            : nullptr;
    // A phase that found no free chip for its sparks counted as skipped; the new one has not
    // been.
    game.skipFinisher = false;
    // Laid out again, the new caption with it.
    game.StartLevel(level, GameScenes::kFirstLevel);
}

void Register(engine::Engine& engine) {
    engine.scenes().Register(kBonusPhase, BuildBonusPhase);
}

}  // namespace CheckBonusPhase
