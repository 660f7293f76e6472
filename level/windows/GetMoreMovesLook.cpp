/*
 * Puts together the window that sells extra moves: the picture with its count, a line of words and
 * a button holding the price. The component is made first so the two callbacks can copy its
 * pointer, and the price's text is handed to it to be filled in later.
 */
#include "level/windows/GetMoreMovesLook.h"

#include <string>

#include "app/lives/LivesLookParts.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/windows/EndWindowPieces.h"
#include "level/windows/WindowGetMoreMoves.h"

namespace GetMoreMovesLook {

namespace {

namespace ui = engine::ui;

constexpr engine::Vector2 kMovesSize{180.0f, 180.0f};
constexpr float kMovesY = -185.0f;

}  // namespace

WindowGetMoreMoves* Build(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    ui::RectTransform* root = LivesLook::Widget(engine, parent, "WindowGetMoreMoves");
    auto* window = root->gameObject().AddComponent<WindowGetMoreMoves>();
    ui::RectTransform* panel =
        LivesLook::WindowPanel(engine, root->gameObject(), kPanelSize, "More moves");
    // Closing is the same as declining the offer: it calls ContinueClicked.
    LivesLook::CloseButton(
        engine, *panel, [window] { window->ContinueClicked(); }, window);

    ui::RectTransform* moves = EndWindowPieces::Below(engine, *panel, "Moves", kMovesSize, kMovesY);
    LivesLook::Picture(engine, moves->transform(), "Picture", "Start/booster_moves")
        ->GetComponent<ui::RectTransform>()
        ->Stretch();
    ui::RectTransform* count =
        EndWindowPieces::At(engine, moves->transform(), "Count", {140.0f, 90.0f}, {150.0f, -10.0f});
    // The number comes from kMoves, but the line below says five in words, so the two have to be
    // changed together.
    LivesLook::Label(engine, count->transform(), "Text",
                     "<b>+" + std::to_string(WindowGetMoreMoves::kMoves) + "</b>", 64,
                     LivesLook::kInk);
    EndWindowPieces::Line(engine, panel->transform(), "Line", "Five more moves for this level",
                          {0.0f, kPanelSize.y / 2.0f - 330.0f});

    ui::RectTransform* buy = LivesLook::PressButton(
        engine, panel->transform(), "GetMoves", "UI/ButtonGreen",
        [window] { window->GetMovesClicked(); }, window);
    buy->Place({0.5f, 1.0f}, EndWindowPieces::kButtonSize, {0.0f, kBuyY});
    ui::RectTransform* price = LivesLook::Widget(engine, buy->transform(), "Cost");
    // The price takes the middle 60% by 72% of the 400 by 130 button, a box of 240 by 93.6 which
    // CoinPrice then divides.
    price->SetAnchors({0.2f, 0.14f}, {0.8f, 0.86f});
    price->SetSizeDelta({});
    window->movesPriceText = EndWindowPieces::CoinPrice(engine, price->transform());
    root->gameObject().SetActive(false);
    return window;
}

}  // namespace GetMoreMovesLook
