// The level's interface: one canvas over the world with the safe-area container and the four
// cover strips the layout fits to the screen, the dimming overlay, the skip button of the bonus
// phase and every window of the level, each built by its own look, and the windows' references
// to one another.
#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "app/LocalizationManager.h"
#include "app/lives/LivesCoinsPanel.h"
#include "app/lives/WindowOutOfLives.h"
#include "app/ui/UIOverlay.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowClips.h"
#include "level/GameController.h"
#include "level/LevelSceneParts.h"
#include "level/buttons/ButtonClips.h"
#include "level/buttons/SkipFinisherButton.h"
#include "level/windows/BoostersWindowLook.h"
#include "level/windows/BuyPowerupsLook.h"
#include "level/windows/GameOverLook.h"
#include "level/windows/GetMoreMovesLook.h"
#include "level/windows/GiveUpLook.h"
#include "level/windows/LevelFailedLook.h"
#include "level/windows/LevelSummaryLook.h"
#include "level/windows/OutOfMovesLook.h"
#include "level/windows/SettingsLook.h"
#include "level/windows/WindowActivateBoosters.h"
#include "level/windows/WindowBuyPowerupsNew.h"
#include "level/windows/WindowGameOver.h"
#include "level/windows/WindowGetMoreMoves.h"
#include "level/windows/WindowGiveUp.h"
#include "level/windows/WindowLevelFailed.h"
#include "level/windows/WindowLevelSummary.h"
#include "level/windows/WindowOutOfMoves.h"
#include "level/windows/WindowSettings.h"
#include "meta/mana/ManaWindowLook.h"
#include "meta/mana/WindowBuyManaCG.h"
#include "meta/missions/MissionRewardsPopup.h"
#include "meta/missions/MissionsLook.h"
#include "meta/shop/WindowShop.h"
#include "meta/start/StartWindowLook.h"
#include "meta/start/WindowStartLevelNewCG.h"
#include "meta/windows/WindowInfo.h"

namespace LevelScene {

namespace {

namespace ui = engine::ui;
using engine::Vector2;

// In front of the world and behind the curtain and the house ad.
constexpr int kSortingOrder = 100;
// Width and height matched by halves, so that one panel suits both layouts.
constexpr float kMatchWidthOrHeight = 0.5f;

constexpr Vector2 kSkipSize{280.0f, 110.0f};
const engine::Color kCoverColour{0.05f, 0.04f, 0.06f, 1.0f};

std::string Localized(const std::string& text) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(text) : text;
}

engine::GameObject* ActivateBoosters(engine::Engine& engine, ui::RectTransform& parent) {
    return BoostersWindowLook::Build(engine, parent.transform());
}

// The start-level window for trying the level again, with its mana window; the overlay dims the
// level behind them. The mana window sends a player short of coins to the overlay's shop, so it
// is built before them when the scene has one; the lives strip stands in front of them.
WindowStartLevelNewCG* StartLevelWindows(engine::Engine& engine, ui::RectTransform& container,
                                         UIOverlay& overlay) {
    WindowStartLevelNewCG* start =
        StartWindowLook::BuildLevelSceneWindow(engine, container.transform());
    WindowBuyManaCG* mana = ManaWindowLook::BuildLevelSceneWindow(engine, container.transform());
    start->buyBoostersWindow = mana;
    mana->startLevelWindow = start;
    mana->shopWindow = overlay.shopWindow;
    overlay.windows.emplace_back(&start->gameObject());
    overlay.windows.emplace_back(&mana->gameObject());
    return start;
}

// The popup that pays the mission thresholds a won level crossed, over every window.
void MissionRewards(engine::Engine& engine, GameController& game, ui::RectTransform& container) {
    game.missionRewardsPopup =
        &MissionsLook::BuildRewardsPopup(engine, container.transform())->gameObject();
}

ui::RectTransform* Cover(engine::Engine& engine, engine::Transform& canvas,
                         const std::string& name) {
    ui::RectTransform* cover = Widget(engine, canvas, name);
    auto* picture = cover->gameObject().AddComponent<ui::Image>();
    picture->SetSprite("UI/White");
    picture->SetColor(kCoverColour);
    picture->SetRaycastTarget(false);
    return cover;
}

void SkipButton(engine::Engine& engine, GameController& game, ui::RectTransform& container) {
    ui::RectTransform* rect = Widget(engine, container.transform(), "SkipFinisherButton");
    rect->Place({0.5f, 0.17f}, kSkipSize);
    rect->gameObject().AddComponent<ui::Image>()->SetSprite("Level/skip_button");
    ui::RectTransform* text = Widget(engine, rect->transform(), "Label");
    text->SetAnchors({0.08f, 0.1f}, {0.66f, 0.9f});
    text->SetSizeDelta({});
    Label(engine, text->transform(), "Text", "<b>" + Localized("Skip") + "</b>", 52,
          engine::Color::White());
    auto* button = rect->gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    auto* skip = rect->gameObject().AddComponent<SkipFinisherButton>();
    button->onClick().Add(
        [] {
            if (GameController* level = GameController::instance()) {
                level->SkipFinisherClicked();
            }
        },
        skip);
    skip->animation = Clips(rect->gameObject(), {ButtonClips::TutorialTipDownBack()});
    rect->gameObject().SetActive(false);
    game.skipFinisherButton = &rect->gameObject();
}

// The get-lives window the level-failed window opens when no life is left, and the lives and
// coins strip the overlay shows over every open window, standing in front of the windows. Both
// send the player to the overlay's shop, so it is built before them when the scene has one.
WindowOutOfLives* LivesWindows(engine::Engine& engine, ui::RectTransform& container,
                               UIOverlay& overlay) {
    WindowOutOfLives* outOfLives = WindowOutOfLives::CreateObject(engine, container.transform());
    outOfLives->shopWindow = overlay.shopWindow;
    overlay.windows.emplace_back(&outOfLives->gameObject());
    LivesCoinsPanel::CreateObject(engine, container.transform(), overlay);
    return outOfLives;
}

// The windows' references to one another: where a lost level goes after giving up, where a
// window short of coins sends the player, and where trying again leads.
struct LevelWindows {
    engine::GameObject* outOfMoves = nullptr;
    engine::GameObject* gameOver = nullptr;
    engine::GameObject* getMoreMoves = nullptr;
    engine::GameObject* giveUp = nullptr;
    engine::GameObject* levelFailed = nullptr;
    engine::GameObject* settings = nullptr;
    engine::GameObject* buyPowerups = nullptr;
    engine::GameObject* shop = nullptr;
    WindowStartLevelNewCG* startLevel = nullptr;
    WindowOutOfLives* getLives = nullptr;
};

template <class W>
W& WindowOn(engine::GameObject* object) {
    return *object->GetComponent<W>();
}

void Connect(const LevelWindows& w) {
    WindowOn<WindowOutOfMoves>(w.outOfMoves).levelFailedWindow = w.levelFailed;
    WindowOn<WindowOutOfMoves>(w.outOfMoves).shopWindow = w.shop;
    WindowOn<WindowGameOver>(w.gameOver).levelFailedWindow = w.levelFailed;
    WindowOn<WindowGetMoreMoves>(w.getMoreMoves).shopWindow = w.shop;
    WindowOn<WindowSettings>(w.settings).giveUpWindow = w.giveUp;
    WindowOn<WindowBuyPowerupsNew>(w.buyPowerups).shopWindow = w.shop;
    auto& failed = WindowOn<WindowLevelFailed>(w.levelFailed);
    failed.getLivesWindow = &w.getLives->gameObject();
    failed.startLevelWindow = &w.startLevel->gameObject();
    w.getLives->levelFailedWindow = w.levelFailed;
}

}  // namespace

ButtonWindows BuildInterface(engine::Engine& engine, GameController& game) {
    engine::GameObject* root = engine.CreateObject("LevelCanvas");
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetMatchWidthOrHeight(kMatchWidthOrHeight);

    UIOverlay* overlay = UIOverlay::CreateObject(engine, root->transform());
    game.uiOverlayGO = &overlay->gameObject();

    ui::RectTransform* container = Widget(engine, root->transform(), "SafeArea");
    container->Stretch();
    game.safeAreaUIContainer = container;
    SkipButton(engine, game, *container);

    ButtonWindows windows;
    LevelWindows all;
    windows.getMoreMoves = &GetMoreMovesLook::Build(engine, container->transform())->gameObject();
    windows.settings = &SettingsLook::Build(engine, container->transform())->gameObject();
    windows.buyPowerups = &BuyPowerupsLook::Build(engine, container->transform())->gameObject();
    game.outOfMovesWindow = &OutOfMovesLook::Build(engine, container->transform())->gameObject();
    game.gameOverWindow = &GameOverLook::Build(engine, container->transform())->gameObject();
    game.settingsWindow = windows.settings;
    game.levelSummaryWindow = LevelSummaryLook::Build(engine, container->transform());
    game.rewardWindow = ActivateBoosters(engine, *container);
    all.giveUp = &GiveUpLook::Build(engine, container->transform())->gameObject();
    all.levelFailed = LevelFailedLook::Build(engine, container->transform());
    // The shop over the windows that send the player to it, and over the shop the window that
    // tells of a purchase that failed (it opens as the shop goes).
    WindowShop* shop = WindowShop::CreateObject(engine, container->transform(), nullptr);
    WindowInfo* info = WindowInfo::CreateObject(engine, container->transform());
    shop->infoWindow = info;
    overlay->shopWindow = &shop->gameObject();
    for (engine::GameObject* window :
         {windows.getMoreMoves, windows.settings, windows.buyPowerups, game.outOfMovesWindow.get(),
          game.gameOverWindow.get(), game.levelSummaryWindow.get(), all.giveUp, all.levelFailed,
          &shop->gameObject(), &info->gameObject()}) {
        overlay->windows.emplace_back(window);
        window->SetActive(false);
    }
    game.rewardWindow->SetActive(false);
    all.startLevel = StartLevelWindows(engine, *container, *overlay);
    all.getLives = LivesWindows(engine, *container, *overlay);
    all.outOfMoves = game.outOfMovesWindow.get();
    all.gameOver = game.gameOverWindow.get();
    all.getMoreMoves = windows.getMoreMoves;
    all.settings = windows.settings;
    all.buyPowerups = windows.buyPowerups;
    all.shop = &shop->gameObject();
    Connect(all);
    MissionRewards(engine, game, *container);

    // Over everything else on the canvas, outside the safe area.
    game.safeAreaUICoverLeft = Cover(engine, root->transform(), "CoverLeft");
    game.safeAreaUICoverRight = Cover(engine, root->transform(), "CoverRight");
    game.safeAreaUICoverUp = Cover(engine, root->transform(), "CoverUp");
    game.safeAreaUICoverDown = Cover(engine, root->transform(), "CoverDown");
    return windows;
}

}  // namespace LevelScene
