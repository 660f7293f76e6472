#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "app/store/SpecialOffer.h"
#include "app/ui/ShopWindowLink.h"
#include "engine/core/Tracked.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Window.h"

namespace engine {
class Animation;
class Engine;
class GameObject;
class Transform;
namespace ui {
class AspectRatioFitter;
class Button;
class Image;
class RectTransform;
class ScrollView;
class Text;
}  // namespace ui
}  // namespace engine
class WaitPanel;
class WindowInfo;

// The shop, one copy in each scene that sells. Three tabs: coins (the store's six coin packs,
// two of them again as large boxes, and the running special offer), powerups (fifteen packs
// for coins) and mana (three packs for coins). Coin packs and the offer are paid through the
// store, which grants them; the powerup and mana packs are paid with coins here.
//
// A window that sends the player here for coins sets `backWindow`, which comes back when the
// shop is closed by its button. A store purchase that fails hands `backWindow` on to the
// information window instead, which brings it back when it closes.
//
// Opening scrolls the coins list up to its top while every tap waits; a store purchase shows
// the wait panel until the store has answered, and its result (the new balance and one popup
// for the coins and one for each extra item of an offer) once the panel has gone. A store
// answer for a purchase this shop did not start shows nothing.
class WindowShop : public engine::ui::Window, public ShopWindowLink {
public:
    static constexpr int kTabCoins = 0;
    static constexpr int kTabPowerups = 1;
    static constexpr int kTabMana = 2;
    static constexpr int kCoinRows = 6;
    static constexpr int kCoinBoxes = 2;
    static constexpr int kPowerupPacks = 15;
    static constexpr int kManaPacks = 3;
    // The reward icons: 0 the coins, 1..5 the powerups in the profile's order (so an offer
    // item's kind is its icon), 6 the mana.
    static constexpr int kCoinsIcon = 0;
    static constexpr int kManaIcon = 6;

    static inline const std::string kPurchaseFailedText =
        "Purchase Failed. Please check your Internet connection and try again.";
    static inline const std::string kRewardPopupClip = "shopRewardPopup";

    // The opening scroll of the coins list: where it starts, its step per sixtieth of a second
    // and how far it goes (both end at 1.05, a little past the top, and spring back).
    static constexpr float kScrollStartWithOffer = 0.5f;
    static constexpr float kScrollStartWithoutOffer = 0.4f;
    static constexpr float kScrollStepWithOffer = 0.03f;
    static constexpr float kScrollStepWithoutOffer = 0.036f;
    static constexpr float kScrollRiseWithOffer = 0.55f;
    static constexpr float kScrollRiseWithoutOffer = 0.65f;
    // The coins list's proportions (width over height) and where the block of coin packs
    // hangs from (its top, as a share of the list's height), with the offer row and without.
    static constexpr float kContentRatioWithOffer = 0.5f;
    static constexpr float kContentRatioWithoutOffer = 0.615f;
    static constexpr float kStandardOffersTopWithOffer = 0.795f;
    static constexpr float kStandardOffersTopWithoutOffer = 0.98f;

    // A full-screen shop under `parent` (the interface's window layer), switched off, with its
    // wait panel; `infoWindow` reports a failed store purchase (a window of its own beside the
    // shop, as it stays open after the shop has gone).
    static WindowShop* CreateObject(engine::Engine& engine, engine::Transform& parent,
                                    WindowInfo* infoWindow);

    // --- Scene references --------------------------------------------------------------------
    std::array<engine::Ref<engine::GameObject>, 3> tabs;   // each tab's plain look
    std::array<engine::Ref<engine::GameObject>, 3> tabsC;  // and its chosen look
    engine::Ref<WaitPanel> waitPanel;
    engine::Ref<WindowInfo> infoWindow;
    engine::Ref<engine::ui::Text> actualCoinsText;
    // Over the whole window: swallows every tap while it shows.
    engine::Ref<engine::GameObject> raycastBlocker;
    engine::Ref<engine::Animation> boughtPopupAnimation;
    engine::Ref<engine::ui::Image> boughtPopupImage;
    engine::Ref<engine::ui::Text> boughtPopupText;

    engine::Ref<engine::GameObject> coinsPanel;
    engine::Ref<engine::ui::ScrollView> coinsScroll;
    engine::Ref<engine::ui::AspectRatioFitter> coinsContent;
    engine::Ref<engine::GameObject> specialOfferRow;
    engine::Ref<engine::ui::RectTransform> standardOffers;
    engine::Ref<engine::GameObject> errorText;
    std::array<engine::Ref<engine::ui::Text>, kCoinRows> standardRowsValues;
    std::array<engine::Ref<engine::ui::Text>, kCoinRows> standardRowsPrices;
    std::array<engine::Ref<engine::ui::Text>, kCoinBoxes> standardBoxValues;
    std::array<engine::Ref<engine::ui::Text>, kCoinBoxes> standardBoxPrices;
    std::array<engine::Ref<engine::ui::RectTransform>, 3> specialOfferItems;
    std::array<engine::Ref<engine::ui::Image>, 3> specialOfferItemsImages;
    std::array<engine::Ref<engine::ui::Text>, 3> specialOfferItemsTexts;
    // 0..3 on the rows of packs 3..6, 4 on the offer, 5 and 6 on the boxes.
    std::array<engine::Ref<engine::GameObject>, 7> noAdsIcons;
    engine::Ref<engine::ui::Text> specialOfferPrice;
    engine::Ref<engine::ui::Text> specialOfferHeader;
    engine::Ref<engine::ui::Text> specialOfferTimer;
    engine::Ref<engine::GameObject> specialOfferTimerContainer;
    engine::Ref<engine::GameObject> specialOfferExpired;
    engine::Ref<engine::ui::Button> specialOfferButton;

    engine::Ref<engine::GameObject> powerupsPanel;
    engine::Ref<engine::ui::ScrollView> powerupsScroll;
    // Pack i is powerup i / 3 at tier i % 3.
    std::array<engine::Ref<engine::ui::Text>, kPowerupPacks> powerupCounts;
    std::array<engine::Ref<engine::ui::Text>, kPowerupPacks> powerupPrices;
    std::array<engine::Ref<engine::ui::Text>, kPowerupPacks> powerupDiscounts;
    std::array<engine::Ref<engine::GameObject>, kPowerupPacks> powerupDiscountBadges;

    engine::Ref<engine::GameObject> manaPanel;
    std::array<engine::Ref<engine::ui::Text>, kManaPacks> manaCounts;
    std::array<engine::Ref<engine::ui::Text>, kManaPacks> manaPrices;
    std::array<engine::Ref<engine::ui::Text>, kManaPacks> manaDiscounts;

    // The reward pictures (see kCoinsIcon).
    std::array<std::string, 7> specialOfferItemsIcons;

    // --- State (`closeing` is the window's own) -----------------------------------------------
    // Switched on again when the shop is closed by its button; empty after use.
    engine::Ref<engine::GameObject> backWindow;
    // The store was not ready at opening: the coins tab shows the error text.
    bool storeError = false;
    // A store purchase succeeded since opening.
    bool anyItemBought = false;
    // 0 none, 1 the store purchase succeeded, 2 it failed; acted on once the wait panel is gone.
    int32_t purchaseResult = 0;
    // The coins tab shows the special-offer row.
    bool isSpecialOffer = false;
    // Seconds last shown on the offer's timer; -1 after opening.
    int32_t spTime = -1;
    bool boughtPopupAnimationInProgress = false;
    // The coins of the store offer being bought.
    int32_t lastCoinsOfferValue = 0;
    // The bought offer's extra items, shown one popup each after the coins.
    std::deque<SpecialOfferItem> boughtPopupSpecialQueue;
    bool startScrollEffect = false;
    float startScrollEffectPer = 0.0f;
    // The store purchase this shop started and waits for (its product), so that a store
    // answer for any other purchase leaves the shop alone.
    bool purchaseInProgress = false;
    std::string purchaseProductId;

    // --- Buttons ---------------------------------------------------------------------------
    // Coin buttons 1..6 buy GOLD_1..GOLD_6, 7 and 8 the boxes (GOLD_3, GOLD_5), 9 the offer.
    void GetCoinsClicked(int offerNumber);
    // Powerup pack 0..14 for coins.
    void PowerupOfferClicked(int offer);
    // Mana pack 0..2 for coins.
    void ManaOfferClicked(int offer);
    void TabClicked(int number);
    void CloseClicked();

    // Plays the closing clip and stops listening to the store.
    void Close() override;

    // --- ShopWindowLink --------------------------------------------------------------------
    void SetBackWindow(engine::GameObject* window) override { backWindow = window; }
    bool IsOpen() const override { return isOpen(); }
    // Switches the shop on (again from the start when it was on its way out).
    void Open() override;

    // --- The store's answers (main thread) -------------------------------------------------
    void OnPurchaseSuccess(const std::string& productId);
    void OnPurchaseFailed(const std::string& productId);

    // --- Filling the tabs ------------------------------------------------------------------
    // The balance: the coin and the profile's coins.
    void UpdateActualCoinsText();
    void PrepareOffers();
    void PrepareSpecialOffer(const SpecialOffer& offerDef);
    // The offer was bought and goes: its timer makes way for the expired label.
    void HideSpecialOffer();
    void UpdateSpeciaOfferTimer();
    void PreparePowerups();
    void PrepareMana();
    void SetActiveTab(int number);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Routine ResetScrollPositionCoins();
    engine::Routine ResetScrollPositionPowerups();
    void ListenToStore();
    void StopListeningToStore();
    // The store answered the purchase this shop waits for.
    bool AnswersOurPurchase(const std::string& productId) const;
    void RunOpeningScroll();
    void ShowPurchaseResult();
    void ShowPopup(int icon, int32_t count);
    void AdvancePopups();
    float ScrollStart() const;
};
