/*
 * Builds the out-of-moves window as a tree of widgets and hands the finished pieces to the
 * components that run it. Build makes the root with its WindowOutOfMoves first, because the
 * helpers after it write the objects they create into that component's fields and the button
 * callbacks capture it. No game state is read here: parts that depend on it, such as icons,
 * counters, ticks and the free badge, are made in advance and left off, so showing them later
 * means switching objects and setting texts.
 */
#include "level/windows/OutOfMovesLook.h"

#include <array>
#include <string>
#include <utility>

#include "app/lives/LivesLookParts.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/objectives/ObjectiveIcons.h"
#include "level/objectives/ObjectiveLosePanel.h"
#include "level/windows/EndWindowPieces.h"
#include "level/windows/WindowOutOfMoves.h"

namespace OutOfMovesLook {

namespace {

namespace ui = engine::ui;
using EndWindowPieces::At;
using engine::Vector2;

// The pictures of the objective kinds, in the order of ObjectiveIcons.
constexpr std::array<const char*, ObjectiveIcons::kCount> kIconSprites = {
    "Board/Chips/yellow", "Board/Chips/orange", "Board/Chips/red",      "Board/Chips/voilet",
    "Board/Chips/blue",   "Board/Chips/green",  "Board/Chips/hedgehog", "Board/Chips/bush1",
    "Board/Chips/fruit",  "Level/points",       "Level/gold_tiles",     "Level/mushrooms",
    "Board/Layers/ivy",   "Level/monster",      "Level/green_tiles",    "Level/cage",
    "Level/ice",          "Level/jelly"};

// Where the slots stand on the page: three in a row, the middle pair, the one in the middle.
constexpr float kSlotStep = 240.0f;
constexpr float kSlotsY = -35.0f;
// Indices 0 to 2 are the row of three (-240, 0, 240), 3 and 4 the pair (-120, 120), 5 the single
// one (0). Slots 200 wide and 240 apart keep a gap of 40. The layouts overlap, and indices 1 and 5
// even coincide, so the slots of one layout at a time can be on.
constexpr std::array<float, 6> kSlotX = {-kSlotStep,       0.0f, kSlotStep, -kSlotStep / 2.0f,
                                         kSlotStep / 2.0f, 0.0f};
constexpr Vector2 kIconSize{118.0f, 118.0f};
constexpr Vector2 kIconAt{0.0f, 22.0f};
constexpr Vector2 kCounterSize{190.0f, 56.0f};
constexpr float kCounterY = -62.0f;

// The filled type draws part of the sprite, as large as the fill amount. That amount is not set
// here; it is left to whoever holds the returned picture.
ui::Image* Filled(engine::Engine& engine, engine::Transform& parent, const std::string& sprite,
                  Vector2 size) {
    auto* picture = At(engine, parent, "Fill", size, {})->gameObject().AddComponent<ui::Image>();
    picture->SetSprite(sprite);
    picture->SetType(ui::Image::Type::Filled);
    picture->SetFillMethod(ui::Image::FillMethod::Horizontal);
    picture->SetRaycastTarget(false);
    return picture;
}

// One objective slot of the window: its plate, an icon per objective kind, the counters and
// the tick, all switched off until the window fills it.
engine::GameObject& ObjectiveSlot(engine::Engine& engine, engine::Transform& page, size_t index) {
    ui::RectTransform* slot = At(engine, page, "Objective" + std::to_string(index + 1),
                                 {kSlotSize, kSlotSize}, {kSlotX[index], kSlotsY});
    auto* lose = slot->gameObject().AddComponent<ObjectiveLosePanel>();
    LivesLook::Picture(engine, slot->transform(), "Plate", "Level/objective_slot")
        ->GetComponent<ui::RectTransform>()
        ->Stretch();

    // The entries point at the icon fields inside the panel component, so writing through them
    // below fills those fields. Entry i takes picture i of kIconSprites: changing the order on one
    // side alone would put wrong pictures on objectives without a compile error.
    const auto icons = ObjectiveIcons::Of(*lose);
    for (size_t i = 0; i < icons.size(); ++i) {
        ui::RectTransform* icon = At(engine, slot->transform(), "Icon", kIconSize, kIconAt);
        ui::Image* picture =
            LivesLook::Picture(engine, icon->transform(), "Picture", kIconSprites[i]);
        picture->GetComponent<ui::RectTransform>()->Stretch();
        if (icons[i] == &lose->iconMonster) {
            // The level's own monster takes the shadow beast's place when it has one.
            lose->monsterImage = picture;
        }
        icon->gameObject().SetActive(false);
        *icons[i] = &icon->gameObject();
    }

    // Returns two handles to one counter: the outer object to switch it on or off, and the text
    // inside it to write the number. The text starts empty.
    const auto counter = [&](const std::string& name, float y, int size) {
        ui::RectTransform* rect = At(engine, slot->transform(), name, kCounterSize, {0.0f, y});
        ui::Text* text =
            LivesLook::Label(engine, rect->transform(), "Text", "", size, LivesLook::kInk);
        rect->gameObject().SetActive(false);
        return std::pair{&rect->gameObject(), text};
    };
    const auto [normal, normalText] = counter("CounterNormal", kCounterY, 50);
    lose->counterNormal = normal;
    lose->counterNormalText = normalText;
    // Stands on the same spot as the normal counter, so the two would cover each other if both
    // were on.
    const auto [greenTiles, greenTilesText] = counter("CounterGreenTiles", kCounterY, 44);
    lose->counterGreenTiles = greenTiles;
    lose->counterGreenTilesText = greenTilesText;
    // Points: the target over a small bar filled as far as the points came.
    const auto [target, targetText] = counter("LabelPoints", kCounterY + 14.0f, 34);
    lose->labelPoints = target;
    lose->labelPointsText = targetText;
    // With kCounterY at -62 the label stands at -48 and the bar at -84. The fill of 144 by 18
    // leaves a rim of 3 units all round inside the 150 by 24 groove.
    ui::RectTransform* bar =
        At(engine, slot->transform(), "CounterPoints", {150.0f, 24.0f}, {0.0f, kCounterY - 22.0f});
    auto* groove = bar->gameObject().AddComponent<ui::Image>();
    groove->SetSprite("UI/BarBack");
    groove->SetRaycastTarget(false);
    lose->counterPointsProgress = Filled(engine, bar->transform(), "UI/BarFill", {144.0f, 18.0f});
    bar->gameObject().SetActive(false);
    lose->counterPoints = &bar->gameObject();

    ui::RectTransform* tick =
        At(engine, slot->transform(), "Tick", {72.0f, 72.0f}, {0.0f, kCounterY});
    LivesLook::Picture(engine, tick->transform(), "Picture", "Level/tick")
        ->GetComponent<ui::RectTransform>()
        ->Stretch();
    tick->gameObject().SetActive(false);
    lose->passedTick = &tick->gameObject();

    // Switching the slot on later shows just its plate, as the icons, counters and tick keep their
    // own off state until they are switched on themselves.
    slot->gameObject().SetActive(false);
    return slot->gameObject();
}

void ObjectivesPage(engine::Engine& engine, WindowOutOfMoves& window, ui::RectTransform& panel) {
    ui::RectTransform* page = EndWindowPieces::Page(engine, panel, "Objectives");
    EndWindowPieces::Line(engine, page->transform(), "Line", "Still to collect", {0.0f, 125.0f});
    // The window's array sets how many slots are made, and each index picks a place in kSlotX
    // without a bounds check, so the array must not grow past six unless kSlotX grows with it.
    for (size_t i = 0; i < window.objective.size(); ++i) {
        window.objective[i] = &ObjectiveSlot(engine, page->transform(), i);
    }
    window.objectivesPanel = &page->gameObject();
}

// The green offer: the moves on its left, the price (or the badge of the free offer) on its
// right.
void Offer(engine::Engine& engine, WindowOutOfMoves& window, ui::RectTransform& panel) {
    ui::RectTransform* button = LivesLook::PressButton(
        engine, panel.transform(), "GetMoves", "UI/ButtonGreen",
        [&window] { window.GetMovesClicked(); }, &window);
    button->Place({0.5f, 1.0f}, EndWindowPieces::kWideButtonSize, {0.0f, kOfferY});

    ui::RectTransform* moves = LivesLook::Widget(engine, button->transform(), "Moves");
    // Anchors are shares of the button's size, and a zero size delta makes the widget fill exactly
    // that share. The moves take 5 to 50 percent of the width and the price below 52 to 94, so
    // they don't meet at any button size.
    moves->SetAnchors({0.05f, 0.1f}, {0.5f, 0.9f});
    moves->SetSizeDelta({});
    ui::RectTransform* icon = LivesLook::Widget(engine, moves->transform(), "Icon");
    icon->SetAnchors({0.0f, 0.0f}, {0.45f, 1.0f});
    icon->SetSizeDelta({});
    LivesLook::Picture(engine, icon->transform(), "Picture", "Start/booster_moves")
        ->GetComponent<ui::RectTransform>()
        ->Stretch();
    ui::RectTransform* count = LivesLook::Widget(engine, moves->transform(), "Count");
    count->SetAnchors({0.45f, 0.0f}, {1.0f, 1.0f});
    count->SetSizeDelta({});
    LivesLook::Label(engine, count->transform(), "Text",
                     "<b>+" + std::to_string(WindowOutOfMoves::kMoves) + "</b>", 64,
                     engine::Color::White());

    ui::RectTransform* price = LivesLook::Widget(engine, button->transform(), "Cost");
    price->SetAnchors({0.52f, 0.14f}, {0.94f, 0.86f});
    price->SetSizeDelta({});
    window.movesPriceText = EndWindowPieces::CoinPrice(engine, price->transform());
    // The badge lies over the price while the offer is free.
    ui::RectTransform* freeBadge = LivesLook::Widget(engine, price->transform(), "Free");
    // Covers the whole price area, and is made after the coins because later siblings are drawn on
    // top.
    freeBadge->Stretch();
    auto* badge = freeBadge->gameObject().AddComponent<ui::Image>();
    badge->SetSprite("UI/ButtonOrange");
    badge->SetRaycastTarget(false);
    LivesLook::Label(engine, freeBadge->transform(), "Text",
                     "<b>" + LivesLook::Localized("Free") + "</b>", 52, engine::Color::White());
    freeBadge->gameObject().SetActive(false);
    window.free5MovesGO = &freeBadge->gameObject();
}

}  // namespace

WindowOutOfMoves* Build(engine::Engine& engine, engine::Transform& parent) {
    // Named so that it lasts until Build returns and spans the whole construction; an unnamed
    // temporary would end on this line.
    engine::Engine::BuildScope scope(engine);
    ui::RectTransform* root = LivesLook::Widget(engine, parent, "WindowOutOfMoves");
    auto* window = root->gameObject().AddComponent<WindowOutOfMoves>();
    ui::RectTransform* panel =
        LivesLook::WindowPanel(engine, root->gameObject(), kPanelSize, "Out of moves");
    panel->Place({0.5f, 0.5f}, kPanelSize, {0.0f, -kPanelLowered});
    EndWindowPieces::DarkenedParts(*window, *panel);
    ObjectivesPage(engine, *window, *panel);
    EndWindowPieces::MissionPage(engine, *window, *panel);
    Offer(engine, *window, *panel);
    EndWindowPieces::WordsButton(
        engine, *panel, "GiveUp", "UI/ButtonRed", "Give up", EndWindowPieces::kButtonSize, kGiveUpY,
        [window] { window->ContinueClicked(); }, window);
    // The developer's way to the level editor stays hidden in the game.
    ui::RectTransform* editor = LivesLook::Widget(engine, panel->transform(), "Editor");
    // An empty widget with neither picture nor click, there so that editorButton has an object to
    // refer to.
    editor->gameObject().SetActive(false);
    window->editorButton = &editor->gameObject();
    // Switched off last, with the tree complete. The parts inside keep their own on or off state
    // for when the root is switched on.
    root->gameObject().SetActive(false);
    return window;
}

}  // namespace OutOfMovesLook
