// The shop's look: a tall parchment panel with its title ribbon, close button and coin balance
// over three tabs (coins, powerups, mana), each a page of packs; over the panel the raycast
// blocker, the reward popup and the wait panel. Drawn for a phone held upright, the panel
// shrinks to fit a wider screen.
//
// The coins page scrolls: the special-offer row at the top of its list (shown while an offer
// runs) and below it the block of the store's packs, the two large boxes first, then the six
// rows. The list's proportions and where the block hangs from are the window's to set, as the
// offer comes and goes.
#include <memory>
#include <string>

#include "app/ui/WaitPanel.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScaleToFit.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowClips.h"
#include "meta/shop/WindowShop.h"
#include "meta/windows/MetaWidgets.h"
#include "meta/windows/WindowInfo.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using MetaWidgets::Area;
using MetaWidgets::Icon;
using MetaWidgets::kInk;
using MetaWidgets::Label;
using MetaWidgets::Widget;

constexpr Vector2 kPanelSize{960.0f, 1500.0f};
// Kept clear around the panel when it shrinks: the lives and coins strip stands above it.
constexpr Vector2 kPanelMargin{20.0f, 130.0f};
constexpr Vector2 kHeaderSize{640.0f, 160.0f};
constexpr float kCloseSize = 120.0f;
constexpr float kCloseInset = 30.0f;
// Tabs stand 295 apart from centre to centre, which leaves 15 between them; the three together
// span 870 of the panel's 960.
constexpr Vector2 kTabSize{280.0f, 130.0f};
constexpr float kTabsFromTop = 275.0f;
constexpr float kTabSpacing = 295.0f;
// The pages fill the panel below the tabs.
constexpr float kPagesTop = 345.0f;
constexpr float kPagesSide = 40.0f;
constexpr float kPagesBottom = 45.0f;

// The coins list, a fixed block of packs below the offer row.
constexpr float kStandardBlockHeight = 1380.0f;
// The boxes, a gap and six rows take 380 + 10 + 6 * 160 = 1350, which the block's 1380 must hold.
// A change to any of these heights, or another row, calls for a new block height, since nothing
// computes it.
constexpr float kBoxHeight = 380.0f;
constexpr float kCoinRowHeight = 160.0f;
constexpr float kRowGap = 10.0f;
constexpr float kPackButtonWidth = 300.0f;
// Row heights include the gap below: RowAt is given the height less kRowGap, so a powerup card is
// 140 high in a step of 150.
constexpr float kPowerupRowHeight = 150.0f;
constexpr float kManaRowHeight = 220.0f;

constexpr Vector2 kPopupSize{520.0f, 440.0f};

// Card passes only the left side on, as the border of all four, so the sides have to stay equal.
const ui::Image::Border kRowBorder{32.0f, 32.0f, 32.0f, 32.0f};
const engine::Color kOfferText{1.0f, 0.95f, 0.75f, 1.0f};
const engine::Color kGreenText{0.16f, 0.5f, 0.14f, 1.0f};

// The popup swells in, rests a moment and fades away: the one clip of the reward popup.
std::shared_ptr<const engine::AnimationClip> RewardPopupClip() {
    // Built on the first call and shared from then on, so a second shop window gets the same clip;
    // nobody may change it after this.
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        auto made = std::make_shared<engine::AnimationClip>(WindowShop::kRewardPopupClip, 1.4f);
        // Both axes follow the same keys, from 30 percent up to 112 and back to full size at 0.3
        // seconds, so the popup keeps its shape.
        made->AddTrack(engine::AnimatedProperty::ScaleX,
                       {{0.0f, 0.3f}, {0.2f, 1.12f}, {0.3f, 1.0f}});
        made->AddTrack(engine::AnimatedProperty::ScaleY,
                       {{0.0f, 0.3f}, {0.2f, 1.12f}, {0.3f, 1.0f}});
        // Opaque from 0.12 to 1.1 seconds and gone at 1.4, the clip's own length. This track needs
        // the CanvasGroup that Popup adds to the object.
        made->AddTrack(engine::AnimatedProperty::GroupAlpha,
                       {{0.0f, 0.0f}, {0.12f, 1.0f}, {1.1f, 1.0f}, {1.4f, 0.0f}});
        return made;
    }();
    return clip;
}

// The background shared by the rows and the boxes; it sets no place or size, so each caller has to
// anchor the card itself.
ui::RectTransform* Card(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                        const std::string& sprite = "UI/ShopRow") {
    ui::RectTransform* card = Widget(engine, parent, name);
    MetaWidgets::PanelOn(*card, sprite, kRowBorder.left);
    return card;
}

// A row `height` high hanging `fromTop` below its parent's top, across the whole width.
ui::RectTransform* RowAt(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                         float fromTop, float height, const std::string& sprite = "UI/ShopRow") {
    ui::RectTransform* row = Card(engine, parent, name, sprite);
    // With both anchors on the parent's top edge, a width delta of 0 means the full width. The
    // pivot is on the row's own top, so the position below is that of its upper edge, negative
    // because y grows upwards.
    row->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    row->SetPivot({0.5f, 1.0f});
    row->SetSizeDelta({0.0f, height});
    row->SetAnchoredPosition({0.0f, -fromTop});
    return row;
}

// A text in a rectangle between two anchors of its parent.
ui::Text* TextIn(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                 Vector2 from, Vector2 to, const std::string& text, int size,
                 engine::Color colour) {
    ui::RectTransform* area = Area(engine, parent, name, from, to);
    return Label(engine, area->transform(), "Text", text, size, colour);
}

// Sets the anchors after the icon is made and clears the size delta, so the icon's rectangle is
// exactly that share of its parent and follows it when the parent changes size.
ui::Image* IconIn(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                  Vector2 from, Vector2 to, const std::string& sprite) {
    ui::Image* icon = Icon(engine, parent, name, sprite);
    auto* rect = icon->gameObject().GetComponent<ui::RectTransform>();
    rect->SetAnchors(from, to);
    rect->SetSizeDelta({});
    return icon;
}

// The green price button at the right end of a row; its label is returned, its button through
// `button`.
ui::Text* PriceButton(engine::Engine& engine, ui::RectTransform& row, float width, bool withCoin,
                      ui::Button*& button) {
    ui::RectTransform* rect = Widget(engine, row.transform(), "Buy");
    // The height is a share of the row's, the width fixed: in a card 150 high the button is 0.64 *
    // 150 = 96 high. Anchors and pivot are on the right edge, so a wider button grows to the left,
    // towards the row's texts.
    rect->SetAnchors({1.0f, 0.18f}, {1.0f, 0.82f});
    rect->SetPivot({1.0f, 0.5f});
    rect->SetSizeDelta({width, 0.0f});
    rect->SetAnchoredPosition({-24.0f, 0.0f});
    MetaWidgets::PictureOn(*rect, "UI/ButtonGreen");
    button = MetaWidgets::ButtonOn(*rect);
    // A price in coins has the coin on its left, and its text begins at 0.34, where the coin ends,
    // so the two never overlap. A store price has no coin and takes nearly the whole button.
    if (withCoin) {
        IconIn(engine, rect->transform(), "Coin", {0.1f, 0.18f}, {0.34f, 0.82f}, "UI/IconCoin");
        return TextIn(engine, rect->transform(), "Price", {0.34f, 0.0f}, {0.94f, 1.0f}, "", 54,
                      engine::Color::White());
    }
    return TextIn(engine, rect->transform(), "Price", {0.06f, 0.0f}, {0.94f, 1.0f}, "", 50,
                  engine::Color::White());
}

engine::GameObject* NoAdsIcon(engine::Engine& engine, engine::Transform& parent, Vector2 from,
                              Vector2 to) {
    return &IconIn(engine, parent, "NoAds", from, to, "UI/IconNoAds")->gameObject();
}

// A vertical scroll view over `page`: the page itself is the viewport, `content` hangs from
// its top.
ui::RectTransform* ScrollList(engine::Engine& engine, ui::RectTransform& page,
                              ui::ScrollView*& scroll) {
    // A clear picture, so that a drag between the rows moves the list too.
    ui::Image* catcher = MetaWidgets::PictureOn(page, "UI/White");
    catcher->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // Cuts off what has scrolled out of the page, which would otherwise show over the tabs and
    // below the panel.
    page.gameObject().AddComponent<ui::RectMask>();
    scroll = page.gameObject().AddComponent<ui::ScrollView>();
    ui::RectTransform* content = Widget(engine, page.transform(), "Content");
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    // The height is a placeholder. The coins page replaces it through its fitter and the powerups
    // page by the number of its rows; a new page on this list must set its own, or it scrolls as
    // if 100 high.
    content->SetSizeDelta({0.0f, 100.0f});
    scroll->SetContent(content);
    return content;
}

// Puts the shop's pages together; the buttons call the shop itself (the builder is gone by
// the time they are pressed).
struct Builder {
    // Both are references, so a Builder may not outlive the call it is made in. The click handlers
    // therefore capture the shop's address and a number by value, never `this`.
    engine::Engine& engine;
    WindowShop& shop;

    void Tabs(ui::RectTransform& panel) {
        static const char* const kIcons[] = {"UI/IconCoin", "Level/hammer", "UI/IconMana"};
        static const char* const kNames[] = {"Coins", "Powerups", "Mana"};
        for (int i = 0; i < 3; ++i) {
            const auto at = static_cast<size_t>(i);
            ui::RectTransform* tab =
                Widget(engine, panel.transform(), std::string("Tab") + kNames[i]);
            // Tab 0 stands 295 to the left of the middle, tab 1 on it and tab 2 295 to the right.
            tab->Place({0.5f, 1.0f}, kTabSize,
                       {static_cast<float>(i - 1) * kTabSpacing, -kTabsFromTop});
            // Two backgrounds fill the same tab, plain and chosen, and both are left on here: the
            // shop gets them in `tabs` and `tabsC` to show the one that applies. They are made
            // before the icon and the label, which belong on top of them.
            ui::RectTransform* plain = Widget(engine, tab->transform(), "Plain");
            plain->Stretch();
            MetaWidgets::PanelOn(*plain, "UI/ShopTab", 40.0f);
            ui::RectTransform* chosen = Widget(engine, tab->transform(), "Chosen");
            chosen->Stretch();
            MetaWidgets::PanelOn(*chosen, "UI/ShopTabChosen", 40.0f);
            shop.tabs[at] = &plain->gameObject();
            shop.tabsC[at] = &chosen->gameObject();
            IconIn(engine, tab->transform(), "Icon", {0.04f, 0.2f}, {0.3f, 0.8f}, kIcons[i]);
            TextIn(engine, tab->transform(), "Label", {0.29f, 0.0f}, {0.98f, 1.0f},
                   std::string("<b>") + kNames[i] + "</b>", 36, kInk);
            // The handler sits on the tab itself, not on a background, so a press counts whichever
            // of the two is showing. It passes 0 for coins, 1 for powerups and 2 for mana.
            MetaWidgets::ButtonOn(*tab)->onClick().Add([s = &shop, i] { s->TabClicked(i); }, &shop);
        }
    }

    void CoinBox(ui::RectTransform& block, int box) {
        const auto at = static_cast<size_t>(box);
        ui::RectTransform* card = Card(engine, block.transform(), "Box" + std::to_string(box + 1));
        // Box 0 takes the left half of the block and box 1 the right. The size delta of -10
        // narrows each about its centre by 5 a side, so 10 stay free between them.
        const float left = box == 0 ? 0.0f : 0.5f;
        card->SetAnchors({left, 1.0f}, {left + 0.5f, 1.0f});
        card->SetPivot({0.5f, 1.0f});
        card->SetSizeDelta({-kRowGap, kBoxHeight});
        card->SetAnchoredPosition({0.0f, 0.0f});
        IconIn(engine, card->transform(), "Pile", {0.15f, 0.44f}, {0.85f, 0.95f}, "UI/CoinPile");
        // The seven places of `noAdsIcons` are shared out by hand: 0 to 3 for the last four rows,
        // 4 for the special offer, 5 and 6 for the boxes. A pack that is added or moved must not
        // take another's place.
        shop.noAdsIcons[5 + at] =
            NoAdsIcon(engine, card->transform(), {0.74f, 0.76f}, {0.96f, 0.97f});
        shop.standardBoxValues[at] =
            TextIn(engine, card->transform(), "Value", {0.05f, 0.3f}, {0.95f, 0.46f}, "", 60, kInk);
        ui::RectTransform* buy =
            Area(engine, card->transform(), "Buy", {0.12f, 0.05f}, {0.88f, 0.28f});
        MetaWidgets::PictureOn(*buy, "UI/ButtonGreen");
        shop.standardBoxPrices[at] = TextIn(engine, buy->transform(), "Price", {0.05f, 0.0f},
                                            {0.95f, 1.0f}, "", 50, engine::Color::White());
        // GetCoinsClicked takes one number for everything on this page: 1 to 6 are the rows, 7 and
        // 8 the boxes and 9 the special offer. The boxes stand first on the screen but come after
        // the rows here.
        const int button = 7 + box;
        MetaWidgets::ButtonOn(*buy)->onClick().Add(
            [s = &shop, button] { s->GetCoinsClicked(button); }, &shop);
    }

    void CoinRow(ui::RectTransform& block, int row) {
        const auto at = static_cast<size_t>(row);
        // The rows begin a gap below the boxes: row 0 at 380 + 10 = 390 and row 5 at 390 + 5 * 160
        // = 1190, its card ending at 1340.
        const float top = kBoxHeight + kRowGap + static_cast<float>(row) * kCoinRowHeight;
        ui::RectTransform* card = RowAt(engine, block.transform(), "Pack" + std::to_string(row + 1),
                                        top, kCoinRowHeight - kRowGap);
        // More coins, a bigger picture.
        IconIn(engine, card->transform(), "Coins", {0.02f, 0.12f}, {0.16f, 0.88f},
               row < 2 ? "UI/IconCoin" : "UI/CoinPile");
        shop.standardRowsValues[at] =
            TextIn(engine, card->transform(), "Value", {0.17f, 0.0f}, {0.45f, 1.0f}, "", 60, kInk);
        // The first two packs have no such icon. The test also guards the index: `at` is unsigned,
        // so `at - 2` would wrap round for rows 0 and 1.
        if (row >= 2) {
            shop.noAdsIcons[at - 2] =
                NoAdsIcon(engine, card->transform(), {0.46f, 0.14f}, {0.56f, 0.86f});
        }
        // PriceButton returns the label and puts the button in here, so the handler can be added
        // only after that call.
        ui::Button* button = nullptr;
        shop.standardRowsPrices[at] = PriceButton(engine, *card, kPackButtonWidth, false, button);
        const int number = row + 1;
        button->onClick().Add([s = &shop, number] { s->GetCoinsClicked(number); }, &shop);
    }

    void OfferRow(ui::RectTransform& content) {
        ui::RectTransform* row =
            Card(engine, content.transform(), "SpecialOffer", "UI/ShopOfferRow");
        // Both edges are shares of the content's height, 19 percent of it in all, so the row grows
        // and shrinks with the ratio set on the list. The block of packs has a fixed height
        // instead and moves by its anchor.
        row->SetAnchors({0.0f, 0.805f}, {1.0f, 0.995f});
        row->SetSizeDelta({});
        shop.specialOfferRow = &row->gameObject();
        shop.specialOfferHeader = TextIn(engine, row->transform(), "Header", {0.04f, 0.78f},
                                         {0.7f, 0.97f}, "", 54, kOfferText);
        ui::RectTransform* slots =
            Area(engine, row->transform(), "Items", {0.03f, 0.1f}, {0.66f, 0.76f});
        // Three slots of equal width, a third of the area each, with the icon above its value.
        // They start with no sprite and no text, as the contents come from the offer; the shop
        // gets the slot as well as its icon and text.
        for (size_t slot = 0; slot < 3; ++slot) {
            ui::RectTransform* item =
                Area(engine, slots->transform(), "Item" + std::to_string(slot + 1),
                     {static_cast<float>(slot) / 3.0f, 0.0f},
                     {static_cast<float>(slot + 1) / 3.0f, 1.0f});
            shop.specialOfferItems[slot] = item;
            shop.specialOfferItemsImages[slot] =
                IconIn(engine, item->transform(), "Icon", {0.1f, 0.34f}, {0.9f, 1.0f}, "");
            shop.specialOfferItemsTexts[slot] =
                TextIn(engine, item->transform(), "Value", {0.0f, 0.0f}, {1.0f, 0.34f}, "", 46,
                       kOfferText);
        }
        shop.noAdsIcons[4] = NoAdsIcon(engine, row->transform(), {0.86f, 0.78f}, {0.97f, 0.98f});

        ui::RectTransform* timer =
            Area(engine, row->transform(), "Timer", {0.67f, 0.56f}, {0.97f, 0.76f});
        shop.specialOfferTimerContainer = &timer->gameObject();
        shop.specialOfferTimer = Label(engine, timer->transform(), "Text", "", 44, kOfferText);
        // Takes the very rectangle of the timer, so the two may not show together. The label
        // starts switched off and the timer on; whoever swaps them has to switch both.
        ui::RectTransform* expired =
            Area(engine, row->transform(), "Expired", {0.67f, 0.56f}, {0.97f, 0.76f});
        Label(engine, expired->transform(), "Text", "<b>Bought!</b>", 44, kOfferText);
        shop.specialOfferExpired = &expired->gameObject();
        expired->gameObject().SetActive(false);

        ui::RectTransform* buy =
            Area(engine, row->transform(), "Buy", {0.68f, 0.12f}, {0.96f, 0.5f});
        MetaWidgets::PictureOn(*buy, "UI/ButtonGreen");
        shop.specialOfferPrice = TextIn(engine, buy->transform(), "Price", {0.05f, 0.0f},
                                        {0.95f, 1.0f}, "", 50, engine::Color::White());
        // Kept by the shop, unlike the buttons of the other packs, whose pointers are used here to
        // add the handler and then dropped.
        shop.specialOfferButton = MetaWidgets::ButtonOn(*buy);
        shop.specialOfferButton->onClick().Add([s = &shop] { s->GetCoinsClicked(9); }, &shop);
    }

    // The coins, powerups and mana pages fill the same area, and the builder leaves all three on.
    // The shop gets each page's object, so that it can show one at a time.
    void CoinsPage(ui::RectTransform& pages) {
        ui::RectTransform* page =
            Area(engine, pages.transform(), "Coins", {0.0f, 0.0f}, {1.0f, 1.0f});
        shop.coinsPanel = &page->gameObject();
        ui::ScrollView* scroll = nullptr;
        ui::RectTransform* content = ScrollList(engine, *page, scroll);
        shop.coinsScroll = scroll;
        auto* fitter = content->gameObject().AddComponent<ui::AspectRatioFitter>();
        // The height follows from the width, replacing the placeholder from ScrollList. The ratio
        // is width over height, so a smaller one makes the list longer, which is how room for the
        // offer row is made.
        fitter->SetMode(ui::AspectRatioFitter::Mode::WidthControlsHeight);
        fitter->SetAspectRatio(WindowShop::kContentRatioWithoutOffer);
        shop.coinsContent = fitter;
        OfferRow(*content);

        ui::RectTransform* block = Widget(engine, content->transform(), "StandardOffers");
        // This share and the fitter's ratio above are a pair, both for a list without an offer;
        // changing one alone puts the packs at the wrong height. As the two anchors are level, the
        // block keeps its fixed height and just its top edge moves.
        block->SetAnchors({0.0f, WindowShop::kStandardOffersTopWithoutOffer},
                          {1.0f, WindowShop::kStandardOffersTopWithoutOffer});
        block->SetPivot({0.5f, 1.0f});
        block->SetSizeDelta({0.0f, kStandardBlockHeight});
        shop.standardOffers = block;
        for (int box = 0; box < WindowShop::kCoinBoxes; ++box) {
            CoinBox(*block, box);
        }
        for (int row = 0; row < WindowShop::kCoinRows; ++row) {
            CoinRow(*block, row);
        }
    }

    void PowerupsPage(ui::RectTransform& pages) {
        static const char* const kIcons[] = {"Level/hammer", "Level/shuffler", "Level/infuse",
                                             "Level/clonner", "Level/rainbow"};
        ui::RectTransform* page =
            Area(engine, pages.transform(), "Powerups", {0.0f, 0.0f}, {1.0f, 1.0f});
        shop.powerupsPanel = &page->gameObject();
        ui::ScrollView* scroll = nullptr;
        ui::RectTransform* content = ScrollList(engine, *page, scroll);
        shop.powerupsScroll = scroll;
        // No fitter here: the rows have a fixed height, so the list is as long as their number
        // needs, 15 * 150 = 2250 for fifteen packs.
        content->SetSizeDelta(
            {0.0f, static_cast<float>(WindowShop::kPowerupPacks) * kPowerupRowHeight});
        for (int i = 0; i < WindowShop::kPowerupPacks; ++i) {
            const auto at = static_cast<size_t>(i);
            ui::RectTransform* row =
                RowAt(engine, content->transform(), "Pack" + std::to_string(i + 1),
                      static_cast<float>(i) * kPowerupRowHeight, kPowerupRowHeight - kRowGap);
            // Three packs in a row share a powerup: packs 6, 7 and 8 show infuse. The icons must
            // keep the order of the tiers in ShopPacks, or a row would show one powerup and sell
            // another.
            IconIn(engine, row->transform(), "Icon", {0.02f, 0.1f}, {0.16f, 0.9f}, kIcons[i / 3]);
            shop.powerupCounts[at] = TextIn(engine, row->transform(), "Count", {0.17f, 0.0f},
                                            {0.38f, 1.0f}, "", 60, kInk);
            ui::RectTransform* badge =
                Area(engine, row->transform(), "Discount", {0.4f, 0.08f}, {0.54f, 0.92f});
            // The area is stretched with the row, so the badge keeps its own proportions inside
            // it.
            MetaWidgets::PictureOn(*badge, "UI/DiscountBadge")->SetPreserveAspect(true);
            // The text is a child of the badge, so switching this object off hides both for a pack
            // without a discount.
            shop.powerupDiscountBadges[at] = &badge->gameObject();
            shop.powerupDiscounts[at] =
                Label(engine, badge->transform(), "Text", "", 36, engine::Color::White());
            ui::Button* button = nullptr;
            shop.powerupPrices[at] = PriceButton(engine, *row, kPackButtonWidth, true, button);
            // Powerup and mana packs are numbered from 0, as ShopPacks expects, whereas the coin
            // packs count from 1.
            button->onClick().Add([s = &shop, i] { s->PowerupOfferClicked(i); }, &shop);
        }
    }

    // The one page without a scroll view: its three rows end at 20 + 3 * 220 - 10 = 670, well
    // within the 1110 the pages have. From the sixth row on it would need a list.
    void ManaPage(ui::RectTransform& pages) {
        ui::RectTransform* page =
            Area(engine, pages.transform(), "Mana", {0.0f, 0.0f}, {1.0f, 1.0f});
        shop.manaPanel = &page->gameObject();
        for (int i = 0; i < WindowShop::kManaPacks; ++i) {
            const auto at = static_cast<size_t>(i);
            ui::RectTransform* row =
                RowAt(engine, page->transform(), "Pack" + std::to_string(i + 1),
                      20.0f + static_cast<float>(i) * kManaRowHeight, kManaRowHeight - kRowGap);
            IconIn(engine, row->transform(), "Icon", {0.02f, 0.12f}, {0.18f, 0.88f}, "UI/IconMana");
            shop.manaCounts[at] = TextIn(engine, row->transform(), "Count", {0.19f, 0.4f},
                                         {0.6f, 0.92f}, "", 64, kInk);
            shop.manaDiscounts[at] = TextIn(engine, row->transform(), "Discount", {0.19f, 0.08f},
                                            {0.6f, 0.42f}, "", 40, MetaWidgets::kRibbon);
            ui::Button* button = nullptr;
            shop.manaPrices[at] = PriceButton(engine, *row, kPackButtonWidth, true, button);
            button->onClick().Add([s = &shop, i] { s->ManaOfferClicked(i); }, &shop);
        }
    }

    void Popup(ui::RectTransform& root) {
        ui::RectTransform* popup = Widget(engine, root.transform(), "RewardPopup");
        popup->Place({0.5f, 0.5f}, kPopupSize);
        MetaWidgets::PanelOn(*popup);
        // Lets the clip fade the panel, the icon and the count as one, through a single alpha.
        popup->gameObject().AddComponent<ui::CanvasGroup>();
        auto* animation = popup->gameObject().AddComponent<engine::Animation>();
        animation->AddClip(RewardPopupClip());
        shop.boughtPopupAnimation = animation;
        shop.boughtPopupImage =
            IconIn(engine, popup->transform(), "Icon", {0.25f, 0.36f}, {0.75f, 0.9f}, "");
        shop.boughtPopupText = TextIn(engine, popup->transform(), "Count", {0.05f, 0.08f},
                                      {0.95f, 0.36f}, "", 80, kGreenText);
        // Off until something has been bought; the shop fills in the icon and the count, both
        // empty here, and plays the clip.
        popup->gameObject().SetActive(false);
    }
};

}  // namespace

// Builds the whole window and returns it switched off, with its widgets stored in the shop's
// fields. The order under the root matters: the panel first, then the blocker, the reward popup
// and the wait panel, each over those before it.
WindowShop* WindowShop::CreateObject(engine::Engine& engine, engine::Transform& parent,
                                     WindowInfo* infoWindow) {
    engine::Engine::BuildScope scope(engine);
    // The window's object covers the screen without a picture: the pointer reaches the
    // overlay's dimming everywhere but on the panel.
    ui::RectTransform* root = Widget(engine, parent, "WindowShop");
    root->Stretch();
    auto* shop = root->gameObject().AddComponent<WindowShop>();
    ui::WindowClips::AddTo(root->gameObject());
    shop->infoWindow = infoWindow;
    // Coins first, then the five powerups in the order of ShopPacks, then mana. An icon is found
    // by its position, so a new one in the middle would shift all those behind it.
    shop->specialOfferItemsIcons = {"UI/IconCoin",  "Level/hammer",  "Level/shuffler",
                                    "Level/infuse", "Level/clonner", "Level/rainbow",
                                    "UI/IconMana"};
    // Made once the shop exists, since it writes straight into the shop's fields, and gone when
    // this function returns.
    Builder build{engine, *shop};

    ui::RectTransform* panel = Widget(engine, root->transform(), "Panel");
    panel->Place({0.5f, 0.5f}, kPanelSize, {0.0f, -30.0f});
    MetaWidgets::PanelOn(*panel);
    // The fitting is on the panel, not on the root, so the root and the blocker still cover the
    // whole screen when the panel shrinks.
    panel->gameObject().AddComponent<ui::ScaleToFit>()->SetMargin(kPanelMargin);

    ui::RectTransform* header = Widget(engine, panel->transform(), "Header");
    header->Place({0.5f, 1.0f}, kHeaderSize, {0.0f, 10.0f});
    // The ribbon is mere decoration, so it does not take the pointer from what lies behind it.
    MetaWidgets::PictureOn(*header, "UI/PanelHeader")->SetRaycastTarget(false);
    Label(engine, header->transform(), "Title", "<b>Shop</b>", 60, engine::Color::White());

    ui::RectTransform* close = Widget(engine, panel->transform(), "Close");
    // Anchored to the panel's top right corner and moved 30 inwards on both axes; as a child of
    // the panel it shrinks along with it.
    close->Place({1.0f, 1.0f}, {kCloseSize, kCloseSize}, {-kCloseInset, -kCloseInset});
    MetaWidgets::PictureOn(*close, "UI/ButtonClose");
    MetaWidgets::ButtonOn(*close)->onClick().Add([shop] { shop->CloseClicked(); }, shop);

    ui::RectTransform* balance = Widget(engine, panel->transform(), "Balance");
    balance->Place({0.5f, 1.0f}, {520.0f, 80.0f}, {0.0f, -150.0f});
    // The tag picks picture 0 of the list given last, the coin, so the icon flows with the digits.
    // Text set later needs the same tag to keep it.
    shop->actualCoinsText =
        Label(engine, balance->transform(), "Text", "<sprite=0> 0", 64, kInk, {"UI/IconCoin"});

    build.Tabs(*panel);

    ui::RectTransform* pages = Widget(engine, panel->transform(), "Pages");
    pages->Stretch();
    // The offsets run from the stretched edges, those of the right and the top being negative to
    // go inwards. That leaves 960 - 80 = 880 across and 1500 - 45 - 345 = 1110 down.
    pages->SetOffsets({kPagesSide, kPagesBottom}, {-kPagesSide, -kPagesTop});
    // Shares the area with the pages and is made before them, so it lies behind. The shop gets the
    // object around the text and can show or hide the message as a whole.
    ui::RectTransform* error =
        Area(engine, pages->transform(), "Error", {0.05f, 0.3f}, {0.95f, 0.7f});
    Label(engine, error->transform(), "Text",
          "The store is not available\nright now. Please check your\nconnection and try again "
          "later.",
          48, kInk);
    shop->errorText = &error->gameObject();
    build.CoinsPage(*pages);
    build.PowerupsPage(*pages);
    build.ManaPage(*pages);

    // Over the whole window and under the popup: while it shows, no tap reaches the shop.
    ui::RectTransform* blocker = Widget(engine, root->transform(), "RaycastBlocker");
    blocker->Stretch();
    // Alpha 0 and not a missing picture: there has to be a picture for the pointer to hit.
    MetaWidgets::PictureOn(*blocker, "UI/White")->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    shop->raycastBlocker = &blocker->gameObject();
    blocker->gameObject().SetActive(false);

    // Made after the blocker, so it stands over it, and under the root, so the panel's shrinking
    // does not touch its size.
    build.Popup(*root);
    shop->waitPanel = WaitPanel::CreateObject(engine, root->transform());

    // Switched off last, when all fields are set, so the first activation finds a complete window.
    root->gameObject().SetActive(false);
    return shop;
}
