/*
 * Builds two purchase windows for the level's powerups, one with a column of pack cards and one
 * with a piece counter, out of the shared window pieces. Both builders take the same path: Frame
 * makes the root, adds the window component and returns the panel, then the title, close button
 * and contents are hung on that panel. As the parts are made, pointers to the texts and pictures
 * that change later are stored in the window component, and the buttons call back into it. Frame
 * has to come first, because the callbacks copy the window pointer it fills in. The finished
 * window is switched off before it is returned.
 */
#include "level/windows/BuyPowerupsLook.h"

#include <string>

#include "app/LocalizationManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowClips.h"
#include "level/windows/WindowBuyPowerups.h"
#include "level/windows/WindowBuyPowerupsNew.h"
#include "meta/start/ScaleToFitParent.h"
#include "meta/start/WindowPieces.h"

namespace BuyPowerupsLook {

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using WindowPieces::Label;
using WindowPieces::Picture;
using WindowPieces::Widget;

constexpr float kPanelTop = 40.0f;
// The panel is 40 shorter than this design, so 900 by 960. The three cards are centred 235, 497
// and 759 below its top edge; the last one ends at 759 + 118 = 877, which leaves 83 under it.
constexpr Vector2 kPacksDesignSize{900.0f, 1000.0f};
constexpr float kFirstCardY = -235.0f;  // from the panel's top edge
// The step less the card's height is the gap between neighbours: 262 - 236 = 26.
constexpr float kCardStep = 262.0f;
constexpr Vector2 kCardSize{780.0f, 236.0f};
constexpr Vector2 kPackPictureSize{180.0f, 180.0f};
constexpr Vector2 kBuySize{300.0f, 120.0f};
const engine::Color kCardTint{1.0f, 0.93f, 0.78f, 1.0f};

constexpr Vector2 kCounterDesignSize{900.0f, 880.0f};
constexpr Vector2 kIconSize{240.0f, 240.0f};
constexpr float kIconY = -220.0f;
constexpr float kCounterY = -450.0f;
// With buttons 130 wide and a counter 280 wide, a button's inner edge is at 230 - 65 = 165 and the
// counter's at 140, so 25 pixels part them. A wider counter needs a larger value here.
constexpr float kStepButtonX = 230.0f;
constexpr Vector2 kStepButtonSize{130.0f, 130.0f};
constexpr Vector2 kCounterSize{280.0f, 130.0f};
constexpr Vector2 kCounterBuySize{400.0f, 140.0f};
constexpr float kCounterBuyY = -650.0f;

// Text goes through untranslated when there is no localization manager, so a window can still be
// built without one. Style tags are added around the result, not to the text looked up.
std::string Localized(const std::string& text) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(text) : text;
}

// The green button with a coin and the price written beside it; returns the price's text.
ui::Text* PriceButton(engine::Engine& engine, engine::Transform& parent, Vector2 size,
                      Vector2 position, Vector2 anchor, std::function<void()> onClick,
                      const void* owner) {
    ui::Button* buy = WindowPieces::ButtonOf(engine, parent, "Buy", "UI/ButtonGreen", size,
                                             position, std::move(onClick), owner, anchor);
    // The picture has to fill whatever size the caller gives, even if its own proportions differ.
    // The Image is used unchecked, so ButtonOf must have put one on the button's own object.
    buy->GetComponent<ui::Image>()->SetPreserveAspect(false);
    // The coin and the price box both follow from the button's height. At 300 by 120 the coin is
    // 72 across, centred 62.4 from the left edge, and the price box is 300 - 72 - 40 = 188 wide.
    const float coin = size.y * 0.6f;
    Picture(engine, buy->transform(), "Coin", "UI/IconCoin", {coin, coin}, {size.y * 0.52f, 6.0f},
            {0.0f, 0.5f});
    // Moving the box right by half a coin keeps its right edge 20 inside the button at either
    // size: 150 + 36 + 94 = 280 of 300.
    ui::RectTransform* price = Widget(engine, buy->transform(), "Price", {0.5f, 0.5f},
                                      {size.x - coin - 40.0f, size.y - 20.0f}, {coin * 0.5f, 6.0f});
    // The text starts empty; the builders store the returned pointer in the window, which has the
    // price to write.
    return Label(engine, price->transform(), "Text", "", 56, engine::Color::White());
}

// The window's object over the whole of `parent` with its clips, and the panel in the middle
// of the room the screen leaves, its design fitted whole to it; returns the panel.
template <class W>
ui::RectTransform* Frame(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                         Vector2 designSize, W*& window) {
    // W is deduced from the type of the caller's pointer, which is also how the new component gets
    // back to the caller. The root covers the parent, while the nested area and design decide the
    // panel's size and place.
    ui::RectTransform* root = WindowPieces::Stretched(engine, parent, name);
    window = root->gameObject().AddComponent<W>();
    ui::WindowClips::AddTo(root->gameObject());
    ui::RectTransform* area = WindowPieces::Stretched(engine, root->transform(), "Area");
    // The area is 90% of the parent's width and 82% of its height. On a 1920 by 1080 parent that
    // is 1728 by 885.6, so a design 1000 high has to shrink to about 0.886 to fit whole.
    area->SetAnchors({0.05f, 0.08f}, {0.95f, 0.9f});
    ui::RectTransform* design =
        Widget(engine, area->transform(), "Design", {0.5f, 0.5f}, designSize);
    design->gameObject().AddComponent<ScaleToFitParent>()->designSize = designSize;
    ui::RectTransform* panel = WindowPieces::Stretched(engine, design->transform(), "Panel");
    // Lowers the panel's top edge within the design; the other three edges stay on it.
    panel->SetOffsets({0.0f, 0.0f}, {0.0f, -kPanelTop});
    WindowPieces::PanelPicture(*panel);
    return panel;
}

// One pack's card: the powerup's picture, its pieces, its discount ribbon and its button.
void PackCard(engine::Engine& engine, ui::RectTransform& panel, WindowBuyPowerupsNew& window,
              int k) {
    // The card number indexes the window's arrays directly, so k must stay from 0 to kPacks - 1
    // and those arrays must hold at least kPacks entries.
    const auto at = static_cast<size_t>(k);
    ui::RectTransform* card =
        Widget(engine, panel.transform(), "Pack" + std::to_string(k + 1), {0.5f, 1.0f}, kCardSize,
               {0.0f, kFirstCardY - kCardStep * static_cast<float>(k)});
    // The same plate the mana packs stand on.
    auto* back = card->gameObject().AddComponent<ui::Image>();
    back->SetSprite("Mana/card");
    back->SetColor(kCardTint);
    back->SetRaycastTarget(false);

    // The first powerup's picture is a starting value; the window keeps the Image so it can show
    // another one.
    window.powerupsImages[at] = Picture(engine, card->transform(), "Powerup", kPowerupSprites[0],
                                        kPackPictureSize, {130.0f, -4.0f}, {0.0f, 0.5f});
    // Across the 780 wide card the picture covers 40 to 220, this box 240 to 460 and the button
    // 460 to 760. Widening the box would run it under the button.
    ui::RectTransform* count =
        Widget(engine, card->transform(), "Count", {0.5f, 0.5f}, {220.0f, 90.0f}, {-40.0f, 0.0f});
    window.powerupsMultiplers[at] =
        Label(engine, count->transform(), "Text", "", 64, WindowPieces::kInk);

    // The callback copies k, since the loop's variable is gone by the time of a press, but refers
    // to the window component itself, which must live as long as the callback can be called.
    window.powerupsPrices[at] = PriceButton(
        engine, card->transform(), kBuySize, {-170.0f, 0.0f}, {1.0f, 0.5f},
        [&window, k] { window.BuyClicked(k); }, &window);

    // Across the card's upper left corner, on the packs that have a discount.
    ui::RectTransform* ribbon = Widget(engine, card->transform(), "Discount", {0.0f, 1.0f},
                                       {250.0f, 70.0f}, {120.0f, -8.0f});
    // The ribbon's box starts 5 pixels left of the card and rises 27 above its top edge.
    auto* picture = ribbon->gameObject().AddComponent<ui::Image>();
    picture->SetSprite("Mana/discount");
    picture->SetRaycastTarget(false);
    window.powerupsDiscounts[at] =
        Label(engine, ribbon->transform(), "Text", "", 32, engine::Color::White());
    // The window gets the ribbon's object besides its text, so the whole ribbon can be switched on
    // for a discount. Until then it stays off.
    window.powerupsDiscountRibbons[at] = &ribbon->gameObject();
    ribbon->gameObject().SetActive(false);
}

// The counter's minus or plus button.
void StepButton(engine::Engine& engine, ui::RectTransform& panel, const std::string& name,
                const std::string& sprite, float x, std::function<void()> onClick,
                const void* owner) {
    WindowPieces::ButtonOf(engine, panel.transform(), name, sprite, kStepButtonSize, {x, kCounterY},
                           std::move(onClick), owner, {0.5f, 1.0f});
}

}  // namespace

WindowBuyPowerupsNew* Build(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    WindowBuyPowerupsNew* window = nullptr;
    ui::RectTransform* panel = Frame(engine, parent, "WindowBuyPowerups", kPacksDesignSize, window);
    // The full list of pictures goes to the window, since the cards were given just the first.
    window->powerupsSprites = kPowerupSprites;
    window->powerupName = WindowPieces::TitleRibbon(engine, panel->transform(), "");
    WindowPieces::CloseButton(
        engine, panel->transform(), [window] { window->CloseClicked(); }, window);
    for (int k = 0; k < WindowBuyPowerupsNew::kPacks; ++k) {
        PackCard(engine, *panel, *window, k);
    }
    window->gameObject().SetActive(false);
    return window;
}

WindowBuyPowerups* BuildCounterWindow(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    WindowBuyPowerups* window = nullptr;
    ui::RectTransform* panel =
        Frame(engine, parent, "WindowBuyPowerupsCounter", kCounterDesignSize, window);
    window->powerupIconsSprites = kPowerupSprites;
    // This title is fixed, so it is written here and its text is not kept, unlike the pack
    // window's empty title, which is stored as powerupName.
    WindowPieces::TitleRibbon(engine, panel->transform(), "<b>" + Localized("Powerups") + "</b>");
    WindowPieces::CloseButton(
        engine, panel->transform(), [window] { window->CloseClicked(); }, window);
    window->powerupIcon = Picture(engine, panel->transform(), "Powerup", kPowerupSprites[0],
                                  kIconSize, {0.0f, kIconY}, {0.5f, 1.0f});

    StepButton(
        engine, *panel, "Decrease", "UI/IconMinus", -kStepButtonX,
        [window] { window->DecreaseClicked(); }, window);
    ui::RectTransform* counter = Widget(engine, panel->transform(), "Counter", {0.5f, 1.0f},
                                        kCounterSize, {0.0f, kCounterY});
    window->counterText = Label(engine, counter->transform(), "Text", "", 80, WindowPieces::kInk);
    StepButton(
        engine, *panel, "Increase", "UI/IconPlus", kStepButtonX,
        [window] { window->IncreaseClicked(); }, window);

    window->priceText = PriceButton(
        engine, panel->transform(), kCounterBuySize, {0.0f, kCounterBuyY}, {0.5f, 1.0f},
        [window] { window->BuyClicked(); }, window);
    window->gameObject().SetActive(false);
    return window;
}

}  // namespace BuyPowerupsLook
