/*
 * Runs the shop window: coin offers and a special offer are bought through the store, powerup and
 * mana packs with the player's coins. OnEnable clears the state of the last visit, subscribes to
 * the store and fills the tabs; closing, disabling or destroying the window unsubscribes. A store
 * purchase takes several steps: GetCoinsClicked notes what was asked for, the store's answer only
 * sets purchaseResult, and Update shows the outcome once the wait panel is gone. Coin purchases
 * settle at once in the profile. Both ways end in ShowPopup, and AdvancePopups plays queued
 * rewards one after another.
 */
#include "meta/shop/WindowShop.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "app/AnalyticsManager.h"
#include "app/LocalizationManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/store/IAPManager.h"
#include "app/store/SpecialOfferTexts.h"
#include "app/store/SpecialOffersManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/ui/WaitPanel.h"
#include "app/ui/WindowOpening.h"
#include "common/Constans.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "meta/shop/OfferCountdown.h"
#include "meta/shop/ShopPacks.h"
#include "meta/windows/WindowInfo.h"

namespace {

// What the coin buttons buy: 1..6 the packs, 7 and 8 the boxes, 9 the running offer.
OFFER_ID OfferOfButton(int offerNumber) {
    // The number is cast straight to the enum, so buttons 1 to 6 and the enum's values 1 to 6 have
    // to stay in step.
    if (offerNumber >= 1 && offerNumber <= 6) {
        return static_cast<OFFER_ID>(offerNumber);
    }
    switch (offerNumber) {
        // The boxes sell packs that also stand in the rows. PrepareOffers labels the boxes from
        // the same two ids, so a change here has to be made there too.
        case 7:
            return OFFER_ID::GOLD_3;
        case 8:
            return OFFER_ID::GOLD_5;
        case 9:
            return OFFER_ID::SPECIAL_OFFER;
        default:
            return OFFER_ID::UNKNOWN;
    }
}

// The store when it is there and has listed its products.
IAPManager* ReadyStore() {
    IAPManager* store = IAPManager::instance();
    return store != nullptr && store->IsReady() ? store : nullptr;
}

// Without a PersistenceObject the name is empty, and the analytics events are still sent with it.
std::string SceneName() {
    const PersistenceObject* app = PersistenceObject::instance();
    return app != nullptr ? app->actualScene : std::string();
}

int LevelNumber() {
    const PersistenceObject* app = PersistenceObject::instance();
    return app != nullptr ? app->levelNumber : 0;
}

// The text passed in doubles as the fallback, so a label still reads sensibly when there is no
// LocalizationManager.
std::string Localized(std::string_view text) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(text) : std::string(text);
}

// An offer item the store grants (a powerup, 1..5), which therefore has its picture.
bool IsGrantedItem(int32_t item) {
    return item >= 1 && item <= 5;
}

// An empty reference is skipped, which lets callers switch parts of the window without testing
// each one first.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.get()) {
        target->SetActive(active);
    }
}

void SetText(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* target = label.get()) {
        target->SetText(std::move(text));
    }
}

// Moves only the left and right anchors; the vertical ones are read back and kept.
void SetHorizontalAnchors(engine::ui::RectTransform& rect, float from, float to) {
    rect.SetAnchors({from, rect.anchorMin().y}, {to, rect.anchorMax().y});
}

// Powerups and levels changed: the level scene's buttons show the new counts.
void RefreshPowerupButtons() {
    if (GameController* game = GameController::instance()) {
        game->UpdatePowerupButtons();
    }
}

}  // namespace

// --- Opening and closing ---------------------------------------------------------------------

void WindowShop::OnEnable() {
    engine::ui::Window::OnEnable();
    UpdateActualCoinsText();
    ListenToStore();

    // The same window object is switched on again for each visit, so whatever the last one left
    // behind has to be cleared here.
    purchaseResult = 0;
    anyItemBought = false;
    // No count of zero or more equals -1, so the first such count is written to the label even if
    // it matches the one last shown.
    spTime = -1;
    boughtPopupAnimationInProgress = false;
    lastCoinsOfferValue = 0;
    boughtPopupSpecialQueue.clear();
    // An answer to a purchase from an earlier visit is ignored from here on, because
    // AnswersOurPurchase needs a purchase in progress.
    purchaseInProgress = false;
    purchaseProductId.clear();
    // A wait panel left up by a shop that was switched off underneath it would never close.
    if (WaitPanel* panel = waitPanel.get()) {
        panel->gameObject().SetActive(false);
    }

    // The store is tested once per opening. storeError keeps the outcome for TabClicked, so a
    // store that gets ready later shows its offers only at the next opening.
    if (ReadyStore() != nullptr) {
        SetActive(errorText, false);
        SetActive(coinsPanel, true);
        // Has to run before the timer and ScrollStart, since both go by the isSpecialOffer it
        // sets.
        PrepareOffers();
        UpdateSpeciaOfferTimer();
        startScrollEffect = true;
        startScrollEffectPer = 0.0f;
        if (engine::ui::ScrollView* scroll = coinsScroll.get()) {
            scroll->SetVerticalNormalizedPosition(ScrollStart());
        }
        // Blocks input during the opening scroll; RunOpeningScroll lifts it at the end.
        SetActive(raycastBlocker, true);
        storeError = false;
    } else {
        SetActive(raycastBlocker, false);
        SetActive(errorText, true);
        SetActive(coinsPanel, false);
        storeError = true;
        // Nothing of the coins tab shows: no offer to count down, no list to scroll.
        isSpecialOffer = false;
        startScrollEffect = false;
        AnalyticsManager::LogCustomGoldShopApearWithError(SceneName());
    }

    PreparePowerups();
    PrepareMana();
    // Changes only the tab buttons, as the panels are already set. TabClicked would also start a
    // scroll reset that cuts into the opening scroll.
    SetActiveTab(kTabCoins);
    if (engine::Animation* popup = boughtPopupAnimation.get()) {
        popup->gameObject().SetActive(false);
    }

    AnalyticsManager::LogCustomGoldShopApear(SceneName());
    if (isSpecialOffer) {
        AnalyticsManager::LogCustomSpecialOfferApear();
    }
}

void WindowShop::OnDisable() {
    // However the shop went (its clip, or the scene switched off around it), it no longer
    // waits for the store.
    StopListeningToStore();
}

void WindowShop::OnDestroy() {
    StopListeningToStore();
}

void WindowShop::Open() {
    engine::GameObject& object = gameObject();
    if (object.activeSelf() && closeing) {
        // On its way out: opened again from the start, or it would switch itself off under
        // the window that just gave way to it.
        object.SetActive(false);
    }
    object.SetActive(true);
}

void WindowShop::Close() {
    // Unsubscribing does not wait for OnDisable, so a store answer that arrives while the window
    // is on its way out is no longer heard.
    engine::ui::Window::Close();
    StopListeningToStore();
}

void WindowShop::CloseClicked() {
    // A second click during closing would send the closing events twice.
    if (closeing) {
        return;
    }
    Close();
    if (engine::GameObject* back = backWindow.get()) {
        SwitchOnAfresh(*back);
    }
    backWindow = nullptr;
    AnalyticsManager::LogCustomGoldShopClosed(SceneName());
    // Only a successful store purchase sets anyItemBought. A visit that just spent coins on
    // powerups or mana still counts as one without a purchase.
    if (!anyItemBought) {
        AnalyticsManager::LogCustomGoldShopClosedNoPurchase(SceneName());
    }
}

// --- The store -------------------------------------------------------------------------------

void WindowShop::ListenToStore() {
    if (IAPManager* store = IAPManager::instance()) {
        // Removing first keeps one handler per event, however often the window is enabled.
        StopListeningToStore();
        // The handler holds a bare pointer to the window. Passing the window as owner lets
        // RemoveAll find the handler again, which has to happen before the window is destroyed.
        store->ActionOnPurchaseSuccess.Add(
            [this](const std::string& productId) { OnPurchaseSuccess(productId); }, this);
        store->ActionOnPurchaseFailed.Add(
            [this](const std::string& productId) { OnPurchaseFailed(productId); }, this);
    }
}

void WindowShop::StopListeningToStore() {
    if (IAPManager* store = IAPManager::instance()) {
        store->ActionOnPurchaseSuccess.RemoveAll(this);
        store->ActionOnPurchaseFailed.RemoveAll(this);
    }
}

// The id alone is not enough: once an answer has been taken, purchaseInProgress is false, so a
// repeated answer for the same product changes nothing.
bool WindowShop::AnswersOurPurchase(const std::string& productId) const {
    return purchaseInProgress && productId == purchaseProductId;
}

// Allows one store purchase at a time. What the popups will show is noted before the store is
// asked, because the result is shown later, from Update.
void WindowShop::GetCoinsClicked(int offerNumber) {
    const OFFER_ID id = OfferOfButton(offerNumber);
    if (closeing || purchaseInProgress || id == OFFER_ID::UNKNOWN) {
        return;
    }
    // Rewards still queued from an earlier purchase would otherwise be shown as part of this one.
    boughtPopupSpecialQueue.clear();

    IAPManager* store = IAPManager::instance();
    std::string product;
    if (id == OFFER_ID::SPECIAL_OFFER) {
        // The offer is read anew at the click; if none is running any more, nothing is bought.
        const SpecialOffer* offer = SpecialOffersManager::ActOffer();
        if (offer == nullptr) {
            return;
        }
        // Coins are kept apart from the queue because their popup comes first. With 500 coins and
        // three of item 2, the player sees "+500" and then "+3" with the picture of item 2.
        lastCoinsOfferValue = offer->goldValue;
        for (const SpecialOfferItem& item : offer->specialItems) {
            // Only what the store grants gets a popup.
            if (IsGrantedItem(item.item)) {
                boughtPopupSpecialQueue.push_back(item);
            }
        }
        product = offer->productId;
    } else {
        const StandardOffer* pack = store != nullptr ? store->GetStandardOffer(id) : nullptr;
        if (pack == nullptr) {
            return;
        }
        lastCoinsOfferValue = pack->goldValue;
        product = pack->productId;
    }

    AnalyticsManager::LogCustomIAPProductTapped(product);
    if (WaitPanel* panel = waitPanel.get()) {
        panel->gameObject().SetActive(true);
    }
    // Recorded before Buy, so that even an answer given from inside Buy would be recognised as
    // ours.
    purchaseInProgress = true;
    purchaseProductId = product;
    // A missing store can only get this far with the special offer, since a standard pack is
    // looked up through the store. A refused purchase is undone here and reported by Update like a
    // failure from the store.
    if (store == nullptr || !store->Buy(id)) {
        purchaseInProgress = false;
        purchaseProductId.clear();
        if (WaitPanel* panel = waitPanel.get()) {
            panel->gameObject().SetActive(false);
        }
        purchaseResult = 2;
        AnalyticsManager::LogCustomIAPProductPurchaseFailed();
    }
}

void WindowShop::OnPurchaseSuccess(const std::string& productId) {
    if (!AnswersOurPurchase(productId)) {
        return;
    }
    purchaseInProgress = false;
    // The panel may need time to close, so the result is only noted here and Update holds it back
    // until the panel's object is inactive.
    if (WaitPanel* panel = waitPanel.get()) {
        panel->Close();
    }
    purchaseResult = 1;
    anyItemBought = true;
}

void WindowShop::OnPurchaseFailed(const std::string& productId) {
    if (!AnswersOurPurchase(productId)) {
        return;
    }
    purchaseInProgress = false;
    if (WaitPanel* panel = waitPanel.get()) {
        panel->Close();
    }
    purchaseResult = 2;
}

// --- Packs for coins -------------------------------------------------------------------------

void WindowShop::PowerupOfferClicked(int offer) {
    if (closeing || offer < 0 || offer >= kPowerupPacks) {
        return;
    }
    const ShopPacks::Pack pack = ShopPacks::PowerupPack(offer);
    // Each powerup has three packs in a row. Offer 7 gives 7 / 3 = 2: entry 2 of the profile's
    // powerups, the sync type two after POWERUP1, and popup icon 3.
    const int powerup = offer / 3;
    ProfileManager& profiles = ProfileManager::instance();
    Profile& profile = profiles.profile;
    // Too few coins changes nothing in the profile and takes the player to the tab where coins are
    // sold.
    if (profile.coins < pack.price) {
        TabClicked(kTabCoins);
        return;
    }
    profile.coins -= pack.price;
    DatabaseManager& sync = DatabaseManager::instance();
    // The sync gets signed changes, not totals: the price as a minus and the pack's count as a
    // plus.
    sync.DeltaEvent(TQD::COINS, -pack.price);
    // Counts on the powerup types following POWERUP1 without gaps, in the order of the profile's
    // powerups.
    sync.DeltaEvent(static_cast<TQD>(static_cast<int32_t>(TQD::POWERUP1) + powerup), pack.count);
    profile.powerups[static_cast<size_t>(powerup)] += pack.count;
    AnalyticsManager::LogBoughtPowerup(LevelNumber(),
                                       std::string(ShopPacks::kPowerupAnalyticsTypes[powerup]),
                                       pack.count, pack.price);
    // Saved after both the coins and the powerups have changed, so one save holds the whole trade.
    profiles.Save();
    UpdateActualCoinsText();
    RefreshPowerupButtons();
    ShowPopup(1 + powerup, pack.count);
}

void WindowShop::ManaOfferClicked(int offer) {
    if (closeing || offer < 0 || offer >= kManaPacks) {
        return;
    }
    const ShopPacks::Pack pack = ShopPacks::ManaPack(offer);
    ProfileManager& profiles = ProfileManager::instance();
    Profile& profile = profiles.profile;
    // Same rule as for powerups: the balance is tested before anything changes, so it cannot drop
    // below zero through this purchase.
    if (profile.coins < pack.price) {
        TabClicked(kTabCoins);
        return;
    }
    profile.mana += pack.count;
    profile.coins -= pack.price;
    profiles.Save();
    DatabaseManager& sync = DatabaseManager::instance();
    sync.DeltaEvent(TQD::COINS, -pack.price);
    sync.DeltaEvent(TQD::MANA, pack.count);
    AnalyticsManager::LogBoughtMana(pack.count, pack.price);
    UpdateActualCoinsText();
    // The map's mana counter would take the new mana here; the map is not built yet.
    ShowPopup(kManaIcon, pack.count);
}

// --- Tabs ------------------------------------------------------------------------------------

void WindowShop::SetActiveTab(int number) {
    // Each tab has two objects: the one in tabsC shows while the tab is selected, the one in tabs
    // while it is not.
    for (int i = 0; i < 3; ++i) {
        SetActive(tabs[static_cast<size_t>(i)], i != number);
        SetActive(tabsC[static_cast<size_t>(i)], i == number);
    }
}

void WindowShop::TabClicked(int number) {
    SetActiveTab(number);
    switch (number) {
        case kTabMana:
            // The error text belongs to the coins tab alone, so the other tabs hide it and stay
            // usable without a store.
            SetActive(errorText, false);
            SetActive(coinsPanel, false);
            SetActive(powerupsPanel, false);
            SetActive(manaPanel, true);
            break;
        case kTabPowerups:
            SetActive(errorText, false);
            SetActive(coinsPanel, false);
            SetActive(manaPanel, false);
            SetActive(powerupsPanel, true);
            StartRoutine(ResetScrollPositionPowerups());
            break;
        case kTabCoins:
            SetActive(manaPanel, false);
            SetActive(powerupsPanel, false);
            // Either the error or the list shows, as OnEnable decided. The scroll reset is left
            // out when the list is hidden.
            SetActive(errorText, storeError);
            SetActive(coinsPanel, !storeError);
            if (!storeError) {
                StartRoutine(ResetScrollPositionCoins());
            }
            break;
        default:
            break;
    }
}

engine::Routine WindowShop::ResetScrollPositionCoins() {
    // Waits out the frame in which the panel was switched on before moving its list. The scroll
    // view is looked up only afterwards, so a reference that is empty by then is skipped.
    co_await engine::WaitEndOfFrame();
    if (engine::ui::ScrollView* scroll = coinsScroll.get()) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

engine::Routine WindowShop::ResetScrollPositionPowerups() {
    co_await engine::WaitEndOfFrame();
    if (engine::ui::ScrollView* scroll = powerupsScroll.get()) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

// --- Filling the tabs ------------------------------------------------------------------------

void WindowShop::UpdateActualCoinsText() {
    // Nothing here watches the balance, so whatever changes the coins has to call this afterwards.
    SetText(actualCoinsText,
            "<sprite=0> " + std::to_string(ProfileManager::instance().profile.coins));
}

void WindowShop::PrepareOffers() {
    // The position in this list is the row's index in standardRowsValues and standardRowsPrices,
    // so all three must keep the same order.
    static constexpr std::array<OFFER_ID, kCoinRows> kRows = {OFFER_ID::GOLD_1, OFFER_ID::GOLD_2,
                                                              OFFER_ID::GOLD_3, OFFER_ID::GOLD_4,
                                                              OFFER_ID::GOLD_5, OFFER_ID::GOLD_6};
    static constexpr std::array<OFFER_ID, kCoinBoxes> kBoxes = {OFFER_ID::GOLD_3, OFFER_ID::GOLD_5};
    const IAPManager* store = IAPManager::instance();
    const auto fill = [store](OFFER_ID id, const engine::Ref<engine::ui::Text>& value,
                              const engine::Ref<engine::ui::Text>& price) {
        const StandardOffer* pack = store != nullptr ? store->GetStandardOffer(id) : nullptr;
        // A pack the store does not know leaves its labels as they were. A pack that was found
        // also proves there is a store to ask for the price.
        if (pack != nullptr) {
            SetText(value, std::to_string(pack->goldValue));
            SetText(price, store->GetProductPrice(pack->productId));
        }
    };
    for (size_t i = 0; i < kRows.size(); ++i) {
        fill(kRows[i], standardRowsValues[i], standardRowsPrices[i]);
    }
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        fill(kBoxes[i], standardBoxValues[i], standardBoxPrices[i]);
    }

    const SpecialOffer* offer = SpecialOffersManager::ActOffer();
    // The null test matters beyond the display: PrepareSpecialOffer gets the offer by reference
    // below.
    isSpecialOffer = SpecialOffersManager::ShuldShowActOffer() && offer != nullptr;
    // The block's position, the content's ratio, the offer row and the scroll constants all follow
    // isSpecialOffer and have to agree, or the list would leave a gap or overlap.
    const float top = isSpecialOffer ? kStandardOffersTopWithOffer : kStandardOffersTopWithoutOffer;
    if (engine::ui::AspectRatioFitter* content = coinsContent.get()) {
        content->SetAspectRatio(isSpecialOffer ? kContentRatioWithOffer
                                               : kContentRatioWithoutOffer);
    }
    if (engine::ui::RectTransform* block = standardOffers.get()) {
        block->SetAnchors({block->anchorMin().x, top}, {block->anchorMax().x, top});
    }
    SetActive(specialOfferRow, isSpecialOffer);
    if (isSpecialOffer) {
        PrepareSpecialOffer(*offer);
    }
}

void WindowShop::PrepareSpecialOffer(const SpecialOffer& offerDef) {
    // Takes back what HideSpecialOffer did, which would otherwise carry over to the next offer.
    SetActive(specialOfferTimerContainer, true);
    SetActive(specialOfferExpired, false);
    if (engine::ui::Button* button = specialOfferButton.get()) {
        button->SetInteractable(true);
    }
    // A negative number becomes a huge one in this cast, so the single comparison below rejects
    // both ends and leaves the header empty.
    const auto header = static_cast<size_t>(offerDef.headerNumber);
    SetText(specialOfferHeader, header < SpecialOfferTexts::header.size()
                                    ? Localized(SpecialOfferTexts::header[header])
                                    : std::string());

    // The coins stand after the items shown: with one or two items in their own slot after
    // them, with none alone in the middle, and with three or more only the first item is
    // shown (the store grants every one of them).
    const size_t items = offerDef.specialItems.size();
    // No items puts the coins in slot 0, one item in slot 1, two items in slot 2. Four items put
    // them in slot 1 again, beside the first item.
    const size_t coinSlot = items < 3 ? items : 1;
    for (size_t slot = 0; slot < 3; ++slot) {
        if (engine::ui::RectTransform* rect = specialOfferItems[slot].get()) {
            rect->gameObject().SetActive(slot == 0 || slot <= coinSlot);
        }
    }
    const auto fillSlot = [this](size_t slot, int icon, int32_t value) {
        if (engine::ui::Image* image = specialOfferItemsImages[slot].get()) {
            // An icon outside the list, such as the -1 passed for items the store does not grant,
            // turns the picture off while the number still shows.
            const bool known =
                icon >= 0 && static_cast<size_t>(icon) < specialOfferItemsIcons.size();
            image->SetSprite(known ? specialOfferItemsIcons[static_cast<size_t>(icon)] : "");
            image->SetEnabled(known);
        }
        SetText(specialOfferItemsTexts[slot], std::to_string(value));
    };
    fillSlot(coinSlot, kCoinsIcon, offerDef.goldValue);
    if (coinSlot >= 1) {
        const SpecialOfferItem& first = offerDef.specialItems[0];
        fillSlot(0, IsGrantedItem(first.item) ? first.item : -1, first.value);
    }
    // Only with exactly two items is slot 1 free for the second; with three or more it already
    // holds the coins.
    if (items == 2) {
        const SpecialOfferItem& second = offerDef.specialItems[1];
        fillSlot(1, IsGrantedItem(second.item) ? second.item : -1, second.value);
    }

    const auto anchor = [this](size_t slot, float from, float to) {
        if (engine::ui::RectTransform* rect = specialOfferItems[slot].get()) {
            SetHorizontalAnchors(*rect, from, to);
        }
    };
    if (coinSlot == 2) {
        anchor(0, 0.0f, 1.0f / 3.0f);
        anchor(1, 1.0f / 3.0f, 2.0f / 3.0f);
        anchor(2, 2.0f / 3.0f, 1.0f);
    } else if (coinSlot == 1) {
        // Two slots, each a third wide, with an eighth left free at both sides and a twelfth
        // between them: 0.125 to 0.458 and 0.542 to 0.875.
        anchor(0, 0.125f, 0.4583333f);
        anchor(1, 0.5416667f, 0.87500006f);
    } else {
        anchor(0, 1.0f / 3.0f, 2.0f / 3.0f);
    }

    const IAPManager* store = IAPManager::instance();
    SetText(specialOfferPrice,
            store != nullptr ? store->GetProductPrice(offerDef.productId) : std::string("nan"));
    SetActive(noAdsIcons[4], offerDef.removeAds);
}

// The row stays in place, marked as expired and not clickable. isSpecialOffer is left true, so the
// layout and scroll range do not jump.
void WindowShop::HideSpecialOffer() {
    SetActive(specialOfferTimerContainer, false);
    SetActive(specialOfferExpired, true);
    if (engine::ui::Button* button = specialOfferButton.get()) {
        button->SetInteractable(false);
    }
}

void WindowShop::UpdateSpeciaOfferTimer() {
    if (!isSpecialOffer) {
        return;
    }
    const int32_t seconds = OfferCountdown::SecondsLeft(engine().wallClock().Now(),
                                                        SpecialOffersManager::OfferEndTimestamp());
    // Called every frame, but the label is rewritten only when the number of seconds changes.
    if (seconds != spTime) {
        spTime = seconds;
        SetText(specialOfferTimer, OfferCountdown::Format(seconds));
    }
}

void WindowShop::PreparePowerups() {
    SetActive(powerupsPanel, false);
    for (int i = 0; i < kPowerupPacks; ++i) {
        const auto at = static_cast<size_t>(i);
        const ShopPacks::Pack pack = ShopPacks::PowerupPack(i);
        SetText(powerupCounts[at], "x" + std::to_string(pack.count));
        SetText(powerupPrices[at], std::to_string(pack.price));
        // The first of each three packs carries no discount badge. Pack 4 is the second pack of
        // the second powerup and shows its percentage.
        if (i % 3 == 0) {
            SetActive(powerupDiscountBadges[at], false);
        } else {
            SetText(powerupDiscounts[at], std::to_string(pack.discount) + "%");
        }
    }
}

void WindowShop::PrepareMana() {
    SetActive(manaPanel, false);
    // The translated sentence serves as a template: each 5 in it is replaced by the pack's own
    // discount, so a discount of 15 turns "5% Discount" into "15% Discount".
    const std::string discountText = Localized("5% Discount");
    for (int i = 0; i < kManaPacks; ++i) {
        const auto at = static_cast<size_t>(i);
        const ShopPacks::Pack pack = ShopPacks::ManaPack(i);
        std::string discount;
        if (pack.discount != 0) {
            const std::string number = std::to_string(pack.discount);
            for (const char c : discountText) {
                // The result is built in a separate string, so the 5 of an inserted 15 is not
                // replaced again. A pack without a discount skips the loop and gets an empty
                // label.
                discount += c == '5' ? number : std::string(1, c);
            }
        }
        SetText(manaDiscounts[at], std::move(discount));
        SetText(manaPrices[at], std::to_string(pack.price));
        SetText(manaCounts[at], "x" + std::to_string(pack.count));
    }
}

// --- Every frame -----------------------------------------------------------------------------

float WindowShop::ScrollStart() const {
    return isSpecialOffer ? kScrollStartWithOffer : kScrollStartWithoutOffer;
}

void WindowShop::Update() {
    UpdateSpeciaOfferTimer();
    // Results and popups wait until the opening scroll is over, as both it and the popups switch
    // the raycast blocker.
    if (startScrollEffect) {
        RunOpeningScroll();
        return;
    }
    if (purchaseResult > 0) {
        const WaitPanel* panel = waitPanel.get();
        if (panel == nullptr || !panel->gameObject().activeSelf()) {
            ShowPurchaseResult();
        }
    }
    AdvancePopups();
}

void WindowShop::RunOpeningScroll() {
    engine::ui::ScrollView* scroll = coinsScroll.get();
    const engine::Animation* animation = GetComponent<engine::Animation>();
    // While the opening clip plays, the list is held at its start position; the scroll begins only
    // afterwards.
    if (animation != nullptr && animation->IsPlaying(kOpenClip)) {
        if (scroll != nullptr) {
            scroll->SetVerticalNormalizedPosition(ScrollStart());
        }
        return;
    }
    const float step = isSpecialOffer ? kScrollStepWithOffer : kScrollStepWithoutOffer;
    const float rise = isSpecialOffer ? kScrollRiseWithOffer : kScrollRiseWithoutOffer;
    startScrollEffectPer = Library::UpdatePer(startScrollEffectPer, 1.0f, step);
    // A quarter of a sine wave starts fast and slows to a stop: progress 0 gives the start, 0.5
    // about 71 percent of the rise, and 1 the full rise.
    const float position =
        ScrollStart() + rise * std::sin(startScrollEffectPer * std::numbers::pi_v<float> / 2.0f);
    if (startScrollEffectPer >= 1.0f) {
        startScrollEffectPer = 1.0f;
        startScrollEffect = false;
        SetActive(raycastBlocker, false);
    }
    if (scroll != nullptr) {
        scroll->SetVerticalNormalizedPosition(position);
    }
}

void WindowShop::ShowPurchaseResult() {
    if (purchaseResult == 1) {
        // Nothing is credited here, since the store grants the goods; only the displays catch up.
        UpdateActualCoinsText();
        RefreshPowerupButtons();
        ShowPopup(kCoinsIcon, lastCoinsOfferValue);
        if (isSpecialOffer && SpecialOffersManager::OfferBought() &&
            SpecialOffersManager::ShuldHideOfferAfterBuy()) {
            HideSpecialOffer();
        }
    } else if (purchaseResult == 2) {
        if (WindowInfo* info = infoWindow.get()) {
            info->SetText(kPurchaseFailedText);
            // The way back passes to the info window. Clearing backWindow below keeps this window
            // from opening it a second time.
            info->backWindow = backWindow.get();
            info->gameObject().SetActive(true);
        } else if (engine::GameObject* back = backWindow.get()) {
            // No window to say so: the player at least goes back where they came from.
            SwitchOnAfresh(*back);
        }
        backWindow = nullptr;
        // Close rather than CloseClicked, which would also log the visit as closed by the player.
        Close();
    }
    // Cleared so that Update shows each result once.
    purchaseResult = 0;
}

// The icon is used directly as an index into specialOfferItemsIcons. Callers pass a constant, 1 +
// powerup, or a queued item that IsGrantedItem has limited to 1..5.
void WindowShop::ShowPopup(int icon, int32_t count) {
    engine::Animation* popup = boughtPopupAnimation.get();
    // Returns before the blocker goes up, because AdvancePopups lowers it only after a popup was
    // marked as in progress.
    if (popup == nullptr) {
        return;
    }
    popup->gameObject().SetActive(true);
    if (engine::ui::Image* image = boughtPopupImage.get()) {
        image->SetSprite(specialOfferItemsIcons[static_cast<size_t>(icon)]);
    }
    SetText(boughtPopupText, "+" + std::to_string(count));
    popup->Play(kRewardPopupClip);
    SetActive(raycastBlocker, true);
    boughtPopupAnimationInProgress = true;
}

// Acts once when a popup's clip has ended: hides it, lifts the blocker and starts the next queued
// reward, if there is one. ShowPopup then sets the flag and the blocker again.
void WindowShop::AdvancePopups() {
    const engine::Animation* popup = boughtPopupAnimation.get();
    if (!boughtPopupAnimationInProgress || (popup != nullptr && popup->isPlaying())) {
        return;
    }
    boughtPopupAnimationInProgress = false;
    if (popup != nullptr) {
        popup->gameObject().SetActive(false);
    }
    SetActive(raycastBlocker, false);
    if (!boughtPopupSpecialQueue.empty()) {
        // Copied, not referenced, because pop_front destroys the element before ShowPopup reads
        // it.
        const SpecialOfferItem item = boughtPopupSpecialQueue.front();
        boughtPopupSpecialQueue.pop_front();
        ShowPopup(item.item, item.value);
    }
}
