#include "level/LevelScene.h"

#include "board/BoardController.h"
#include "engine/core/Engine.h"
#include "level/GameController.h"
#include "level/LevelSceneParts.h"
#include "level/tutorial/TutorialScene.h"

namespace LevelScene {

namespace {

// Where the currency panel's coin and heart stand when the overlay shows it over a window:
// the screen's top corners of a phone held upright.
constexpr engine::Vector3 kCoinsIcon{2.2f, 4.55f, -50.0f};
constexpr engine::Vector3 kLivesIcon{-2.2f, 4.55f, -50.0f};

void BuildHelpers(engine::Engine& engine, GameController& game) {
    // The tutorial's darkening, hand and balloons live in the world in front of all of the
    // level's own (board, panels, tokens, captions), so the objective slot or powerup button
    // a tip circles is darkened round about; the level's interface, with its windows, stays
    // over it.
    game.tutorial = TutorialScene::Build(engine);

    // The developer's cheats: kept out of the game's own screens.
    engine::GameObject* console = engine.CreateObject("CheatsConsole");
    console->SetActive(false);
    game.cheatsConsole = console;
    engine::GameObject* button = engine.CreateObject("CheatsButton");
    button->SetActive(false);
    game.cheatsButton = button;

    engine::GameObject* coin = engine.CreateObject("CoinsPanelCoin");
    coin->transform().SetPosition(kCoinsIcon);
    game.coinsPanelCoin = coin;
    engine::GameObject* live = engine.CreateObject("LivesPanelLive");
    live->transform().SetPosition(kLivesIcon);
    game.livesPanelLive = live;
}

}  // namespace

void RegisterTemplates(engine::Engine& engine) {
    GameController::RegisterTemplates(engine);
    RegisterBackgroundTemplates(engine);
    TutorialScene::RegisterTemplates(engine);
}

GameController& Build(engine::Engine& engine) {
    RegisterTemplates(engine);
    // The controller and the widgets hear that they were made once all of it stands, so that
    // each finds its references set.
    engine::Engine::BuildScope scope(engine);
    GameController& game = *GameController::CreateObject(engine)->GetComponent<GameController>();
    game.finisherChargerTemplate = GameController::kFinisherChargerTemplate;
    game.monsterCaptionTemplate = "Level/MonsterCaption";

    engine::GameObject* board = BoardController::CreateObject(engine);
    board->GetComponent<BoardController>()->thiefChargerTemplate =
        GameController::kThiefChargerTemplate;

    BuildBackgroundLayer(engine, game);
    const ButtonWindows windows = BuildInterface(engine, game);
    BuildPortraitPanels(engine, game, windows);
    BuildLandscapePanels(engine, game, windows);
    BuildLevelCompletedCaption(engine, game);
    BuildHelpers(engine, game);
    return game;
}

}  // namespace LevelScene
