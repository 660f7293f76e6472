// The level's interface: one canvas over the world with the safe-area container and the four
// cover strips the layout fits to the screen, the dimming overlay, the skip button of the bonus
// phase and every window of the level. The windows are plain for now: a parchment panel with
// its title in the game's words, a line of what it is about and the button a player leaves it
// by; their pages come with the windows' own work.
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
#include "level/WindowFeeds.h"
#include "level/buttons/ButtonClips.h"
#include "level/buttons/SkipFinisherButton.h"
#include "level/windows/GameOverLook.h"
#include "level/windows/GetMoreMovesLook.h"
#include "level/windows/GiveUpLook.h"
#include "level/windows/OutOfMovesLook.h"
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

constexpr Vector2 kPanelSize{860.0f, 640.0f};
constexpr float kPanelBorder = 48.0f;
constexpr Vector2 kHeaderSize{640.0f, 160.0f};
constexpr float kHeaderAbove = 90.0f;
constexpr float kCloseSize = 120.0f;
constexpr float kCloseInset = 30.0f;
constexpr Vector2 kContinueSize{400.0f, 140.0f};
constexpr Vector2 kSkipSize{280.0f, 110.0f};
const engine::Color kCoverColour{0.05f, 0.04f, 0.06f, 1.0f};

std::string Localized(const std::string& text) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(text) : text;
}

int LevelNumber() {
    const GameController* game = GameController::instance();
    return game != nullptr ? game->levelNumber : 0;
}

std::string LevelTitle() {
    return "<b>" + Localized("Level") + " " + std::to_string(LevelNumber()) + "</b>";
}

// What every plain window has: the panel, the title ribbon and a line of text.
struct PlainWindow {
    ui::RectTransform* root = nullptr;
    ui::RectTransform* panel = nullptr;
    ui::Text* title = nullptr;
    ui::Text* body = nullptr;
};

template <class W>
PlainWindow MakeWindow(engine::Engine& engine, ui::RectTransform& parent, const std::string& name,
                       const std::string& title, const std::string& body) {
    PlainWindow window;
    // The window's object covers the screen without a picture, so the pointer goes through
    // it to the overlay's dimming everywhere but on the panel.
    window.root = Widget(engine, parent.transform(), name);
    window.root->Stretch();
    engine::GameObject& object = window.root->gameObject();
    object.AddComponent<W>();
    ui::WindowClips::AddTo(object);

    window.panel = Widget(engine, window.root->transform(), "Panel");
    window.panel->Place({0.5f, 0.5f}, kPanelSize);
    auto* picture = window.panel->gameObject().AddComponent<ui::Image>();
    picture->SetSprite("UI/Panel");
    picture->SetType(ui::Image::Type::Sliced);
    picture->SetBorder({kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder});

    ui::RectTransform* header = Widget(engine, window.panel->transform(), "Header");
    header->Place({0.5f, 1.0f}, kHeaderSize, {0.0f, kHeaderAbove - 80.0f});
    header->gameObject().AddComponent<ui::Image>()->SetSprite("UI/PanelHeader");
    window.title = Label(engine, header->transform(), "Title", "<b>" + title + "</b>", 56,
                         engine::Color::White());

    ui::RectTransform* text = Widget(engine, window.panel->transform(), "Body");
    text->SetAnchors({0.08f, 0.3f}, {0.92f, 0.72f});
    text->SetSizeDelta({});
    window.body = Label(engine, text->transform(), "Text", body, 48, kInk);
    return window;
}

void CloseOnClick(ui::Button& button, ui::Window& window) {
    button.SetTransition(ui::Selectable::Transition::Scale);
    button.onClick().Add([&window] { window.Close(); }, &window);
}

// The round close button standing over the panel's upper right corner.
void AddCloseButton(engine::Engine& engine, const PlainWindow& window) {
    ui::RectTransform* close = Widget(engine, window.panel->transform(), "Close");
    close->Place({1.0f, 1.0f}, {kCloseSize, kCloseSize}, {-kCloseInset, -kCloseInset});
    close->gameObject().AddComponent<ui::Image>()->SetSprite("UI/ButtonClose");
    CloseOnClick(*close->gameObject().AddComponent<ui::Button>(),
                 *window.root->gameObject().GetComponent<ui::Window>());
}

// The green button along the panel's foot that takes the player on.
void AddContinueButton(engine::Engine& engine, const PlainWindow& window, const std::string& text) {
    ui::RectTransform* button = Widget(engine, window.panel->transform(), "Continue");
    button->Place({0.5f, 0.0f}, kContinueSize, {0.0f, 120.0f});
    button->gameObject().AddComponent<ui::Image>()->SetSprite("UI/ButtonGreen");
    Label(engine, button->transform(), "Label", "<b>" + text + "</b>", 56, engine::Color::White());
    CloseOnClick(*button->gameObject().AddComponent<ui::Button>(),
                 *window.root->gameObject().GetComponent<ui::Window>());
}

// Writes the text from its source whenever the source says something new.
void Follow(ui::Text& text, std::function<std::string()> source) {
    auto* feeds = text.gameObject().GetComponent<WindowFeeds>();
    if (feeds == nullptr) {
        feeds = text.gameObject().AddComponent<WindowFeeds>();
    }
    feeds->feeds.emplace_back([&text, source = std::move(source)] {
        std::string now = source();
        if (now != text.text()) {
            text.SetText(std::move(now));
        }
    });
}

engine::GameObject* LevelFailed(engine::Engine& engine, ui::RectTransform& parent) {
    const PlainWindow window = MakeWindow<WindowLevelFailed>(engine, parent, "WindowLevelFailed",
                                                             "Level failed", "The level is lost.");
    Follow(*window.title, LevelTitle);
    AddCloseButton(engine, window);
    return &window.root->gameObject();
}

engine::GameObject* Settings(engine::Engine& engine, ui::RectTransform& parent) {
    const PlainWindow window =
        MakeWindow<WindowSettings>(engine, parent, "WindowSettings", "Level", "Settings");
    Follow(*window.title, LevelTitle);
    AddCloseButton(engine, window);
    return &window.root->gameObject();
}

engine::GameObject* BuyPowerups(engine::Engine& engine, ui::RectTransform& parent) {
    const PlainWindow window = MakeWindow<WindowBuyPowerupsNew>(
        engine, parent, "WindowBuyPowerups", "Powerups", "Packs of this powerup for coins.");
    const auto* shop = window.root->gameObject().GetComponent<WindowBuyPowerupsNew>();
    Follow(*window.title, [shop] {
        static constexpr std::array<const char*, 5> kNames = {"Hammer", "Shuffler", "Infuse",
                                                              "Clonner", "Rainbow"};
        const int index = shop->powerupId;
        if (index < 0 || index >= static_cast<int>(kNames.size())) {
            return std::string("<b>") + Localized("Powerups") + "</b>";
        }
        return "<b>" + Localized(kNames[static_cast<size_t>(index)]) + "</b>";
    });
    AddCloseButton(engine, window);
    return &window.root->gameObject();
}

engine::GameObject* LevelSummary(engine::Engine& engine, ui::RectTransform& parent) {
    const PlainWindow window =
        MakeWindow<WindowLevelSummary>(engine, parent, "WindowLevelSummary", "Level", "");
    const auto* summary = window.root->gameObject().GetComponent<WindowLevelSummary>();
    Follow(*window.title, [summary] {
        return "<b>" + Localized("Level") + " " + std::to_string(summary->result().level) + "</b>";
    });
    Follow(*window.body, [summary] {
        const WindowLevelSummary::Result& result = summary->result();
        return "<b>" + std::to_string(result.points) + "</b>\n" + Localized("Best Score") + ": " +
               std::to_string(result.bestScore);
    });
    // The stars the level was won with, over the points, the middle one a little higher.
    auto* feeds = window.root->gameObject().AddComponent<WindowFeeds>();
    for (int i = 0; i < 3; ++i) {
        ui::RectTransform* star =
            Widget(engine, window.panel->transform(), "Star" + std::to_string(i + 1));
        const float lift = i == 1 ? 30.0f : 0.0f;
        star->Place({0.5f, 1.0f}, {130.0f, 130.0f},
                    {static_cast<float>(i - 1) * 150.0f, -150.0f + lift});
        auto* picture = star->gameObject().AddComponent<ui::Image>();
        picture->SetPreserveAspect(true);
        picture->SetRaycastTarget(false);
        feeds->feeds.emplace_back([summary, picture, i] {
            picture->SetSprite(i < summary->result().starsNew ? "Level/star" : "Level/star_empty");
        });
    }
    AddContinueButton(engine, window, "Continue");
    return &window.root->gameObject();
}

engine::GameObject* ActivateBoosters(engine::Engine& engine, ui::RectTransform& parent) {
    const PlainWindow window = MakeWindow<WindowActivateBoosters>(
        engine, parent, "WindowActivateBoosters", "Boosters", "Your boosters join the board.");
    return &window.root->gameObject();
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
    windows.settings = Settings(engine, *container);
    windows.buyPowerups = BuyPowerups(engine, *container);
    game.outOfMovesWindow = &OutOfMovesLook::Build(engine, container->transform())->gameObject();
    game.gameOverWindow = &GameOverLook::Build(engine, container->transform())->gameObject();
    game.settingsWindow = windows.settings;
    game.levelSummaryWindow = LevelSummary(engine, *container);
    game.rewardWindow = ActivateBoosters(engine, *container);
    all.giveUp = &GiveUpLook::Build(engine, container->transform())->gameObject();
    all.levelFailed = LevelFailed(engine, *container);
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
