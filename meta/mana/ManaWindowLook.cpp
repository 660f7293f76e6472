/*
 * Builds the widget tree of a mana window in code and ties its labels and buttons to the window
 * component. One template serves both window classes: it puts the component on a root object,
 * nests an area, a design box of fixed size and the panel inside it, and then makes one card per
 * pack. The cards leave their Text labels empty in the window's arrays, and the window's Prepare
 * fills them, so it has to run before the window is shown.
 */
#include "meta/mana/ManaWindowLook.h"

#include <array>
#include <string>

#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowClips.h"
#include "meta/mana/WindowBuyMana.h"
#include "meta/mana/WindowBuyManaCG.h"
#include "meta/start/ScaleToFitParent.h"
#include "meta/start/WindowPieces.h"

namespace ManaWindowLook {

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using WindowPieces::Label;
using WindowPieces::Picture;
using WindowPieces::Widget;

constexpr Vector2 kDesignSize{900.0f, 1000.0f};
constexpr float kPanelTop = 40.0f;
constexpr float kFirstCardY = -235.0f;  // from the panel's top edge
// The cards stand at -235, -497 and -759; with a card height of 236, this step leaves 26 units
// free between neighbours.
constexpr float kCardStep = 262.0f;
constexpr Vector2 kCardSize{780.0f, 236.0f};
constexpr Vector2 kBuySize{300.0f, 120.0f};
const engine::Color kCardTint{1.0f, 0.93f, 0.78f, 1.0f};

constexpr std::array<const char*, WindowBuyManaBase::kPacks> kPackPictures = {
    "Mana/pack_small", "Mana/pack_medium", "Mana/pack_large"};

// One pack's card: its potions, its mana, its discount and its button.
void Card(engine::Engine& engine, ui::RectTransform& panel, WindowBuyManaBase& window, int k) {
    const auto at = static_cast<size_t>(k);
    ui::RectTransform* card =
        Widget(engine, panel.transform(), "Pack" + std::to_string(k + 1), {0.5f, 1.0f}, kCardSize,
               {0.0f, kFirstCardY - kCardStep * static_cast<float>(k)});
    auto* back = card->gameObject().AddComponent<ui::Image>();
    back->SetSprite("Mana/card");
    back->SetColor(kCardTint);
    back->SetRaycastTarget(false);

    Picture(engine, card->transform(), "Potions", kPackPictures[at], {200.0f, 200.0f},
            {130.0f, 0.0f}, {0.0f, 0.5f});
    ui::RectTransform* count =
        Widget(engine, card->transform(), "Count", {0.5f, 0.5f}, {220.0f, 90.0f}, {-40.0f, 0.0f});
    window.counts[at] = Label(engine, count->transform(), "Text", "", 64, WindowPieces::kManaBlue);

    // The click handler holds the window by reference and k by value, so each card's button keeps
    // reporting its own pack, 0 to 2, after the building loop has ended.
    ui::Button* buy = WindowPieces::ButtonOf(
        engine, card->transform(), "Buy", "UI/ButtonGreen", kBuySize, {-170.0f, 0.0f},
        [&window, k] { window.BuyClicked(k); }, &window, {1.0f, 0.5f});
    // The picture fills the whole 300 by 120 button instead of keeping its own proportions.
    buy->GetComponent<ui::Image>()->SetPreserveAspect(false);
    Picture(engine, buy->transform(), "Coin", "UI/IconCoin", {72.0f, 72.0f}, {62.0f, 6.0f},
            {0.0f, 0.5f});
    ui::RectTransform* price =
        Widget(engine, buy->transform(), "Price", {0.5f, 0.5f}, {170.0f, 100.0f}, {36.0f, 6.0f});
    window.prices[at] = Label(engine, price->transform(), "Text", "", 56, engine::Color::White());

    // The ribbon across the card's upper left corner, on the packs that have a discount.
    ui::RectTransform* ribbon = Widget(engine, card->transform(), "Discount", {0.0f, 1.0f},
                                       {250.0f, 70.0f}, {120.0f, -8.0f});
    auto* picture = ribbon->gameObject().AddComponent<ui::Image>();
    picture->SetSprite("Mana/discount");
    picture->SetRaycastTarget(false);
    window.discounts[at] =
        Label(engine, ribbon->transform(), "Text", "", 32, engine::Color::White());
    // This is decided once, while building. Prepare rewrites the label but does not switch the
    // ribbon, so a pack with discount 0 gets no empty ribbon.
    ribbon->gameObject().SetActive(Constans::manaDiscounts[at] != 0);
}

// W has to derive from WindowBuyManaBase, because the cards and the panel animation are set
// through its members.
template <class W>
W* Build(engine::Engine& engine, engine::Transform& parent, const std::string& name) {
    engine::Engine::BuildScope scope(engine);
    ui::RectTransform* root = WindowPieces::Stretched(engine, parent, name);
    engine::GameObject& object = root->gameObject();
    W& window = *object.AddComponent<W>();
    window.panelAnimation = &ui::WindowClips::AddTo(object);

    ui::RectTransform* area = WindowPieces::Stretched(engine, root->transform(), "Area");
    // Leaves 5% of the width free on each side, 8% of the height at the bottom and 10% at the top;
    // the design box is then fitted into what remains.
    area->SetAnchors({0.05f, 0.08f}, {0.95f, 0.9f});
    ui::RectTransform* design =
        Widget(engine, area->transform(), "Design", {0.5f, 0.5f}, kDesignSize);
    design->gameObject().AddComponent<ScaleToFitParent>()->designSize = kDesignSize;
    ui::RectTransform* panel = WindowPieces::Stretched(engine, design->transform(), "Panel");
    // Only the top edge moves, down by 40, so the panel is 900 by 960 inside the 900 by 1000
    // design box.
    panel->SetOffsets({0.0f, 0.0f}, {0.0f, -kPanelTop});
    WindowPieces::PanelPicture(*panel);
    WindowPieces::TitleRibbon(engine, panel->transform(), "<b>Mana</b>");
    WindowPieces::CloseButton(
        engine, panel->transform(), [&window] { window.CloseClicked(); }, &window);
    for (int k = 0; k < WindowBuyManaBase::kPacks; ++k) {
        Card(engine, *panel, window, k);
    }
    // The root goes off last, once the whole tree stands; the window component sits on this same
    // object.
    object.SetActive(false);
    return &window;
}

}  // namespace

WindowBuyMana* BuildMapWindow(engine::Engine& engine, engine::Transform& parent) {
    return Build<WindowBuyMana>(engine, parent, "WindowBuyMana");
}

WindowBuyManaCG* BuildLevelSceneWindow(engine::Engine& engine, engine::Transform& parent) {
    return Build<WindowBuyManaCG>(engine, parent, "WindowBuyManaCG");
}

}  // namespace ManaWindowLook
