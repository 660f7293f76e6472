#pragma once

#include <array>
#include <string>

#include "app/ui/Closeable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"
#include "level/windows/PowerupPurchase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The purchase window of one powerup, opened by its button when none are left: three packs of
// that powerup (3, 10 and 20 pieces) for coins, the larger ones labelled with their discount.
// A player short of coins goes to the shop, which brings this window back as it was when it
// closes. The overlay's shop button may close it too.
class WindowBuyPowerupsNew : public engine::ui::Window, public Closeable {
public:
    static constexpr int kPacks = PowerupPurchase::kPacks;

    // --- Scene references --------------------------------------------------------------------
    engine::Ref<engine::GameObject> shopWindow;  // a ShopWindowLink; may be absent
    engine::Ref<engine::ui::Text> powerupName;
    // Per pack: the powerup's picture, "x" and its pieces, its price and its discount label,
    // and the ribbon the label is on (shown only for a pack with a discount).
    std::array<engine::Ref<engine::ui::Image>, kPacks> powerupsImages;
    std::array<engine::Ref<engine::ui::Text>, kPacks> powerupsMultiplers;
    std::array<engine::Ref<engine::ui::Text>, kPacks> powerupsPrices;
    std::array<engine::Ref<engine::ui::Text>, kPacks> powerupsDiscounts;
    std::array<engine::Ref<engine::GameObject>, kPacks> powerupsDiscountRibbons;
    // The powerups' pictures by id - 1.
    std::array<std::string, PowerupPurchase::kPowerups> powerupsSprites;

    // --- State (`closeing` is the window's own) -------------------------------------------
    // The powerup on sale as an index 0..4 (id - 1); -1 until the window is first prepared.
    int powerupId = -1;

    // Fills the three packs of powerup `id` (1..5); called before the window is switched on.
    void Prepare(int id);
    // The pack buttons, bound with 0, 1 and 2: buys the pack, or sends the player to the shop
    // when the coins are short; either way the window closes. Nothing while it closes.
    void BuyClicked(int offerId);
    // The close button. Nothing while the window closes.
    void CloseClicked();

    void Close() override { engine::ui::Window::Close(); }

protected:
    void OnEnable() override;
};
