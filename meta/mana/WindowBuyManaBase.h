#pragma once

#include <array>

#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine
class WindowStartLevelBase;

// What the two mana windows share, the map's (WindowBuyMana) and the level scene's
// (WindowBuyManaCG): the start-level window sends the player here when the mana does not cover
// a booster, and this window sells three packs of mana for coins and then brings the start
// window back with the boosters that were picked before. A player short of coins is sent to the
// shop, which brings this window back when it closes.
class WindowBuyManaBase : public engine::ui::Window {
public:
    static constexpr int kPacks = 3;

    // --- Scene references --------------------------------------------------------------------
    engine::Ref<engine::Animation> panelAnimation;
    engine::Ref<WindowStartLevelBase> startLevelWindow;
    // The shop (a ShopWindowLink on its object); without one a player short of coins only
    // sees this window go.
    engine::Ref<engine::GameObject> shopWindow;
    // Per pack: its mana ("x100"), its price in coins and its discount.
    std::array<engine::Ref<engine::ui::Text>, kPacks> counts;
    std::array<engine::Ref<engine::ui::Text>, kPacks> prices;
    std::array<engine::Ref<engine::ui::Text>, kPacks> discounts;

    // --- State (closeing comes from Window) ------------------------------------------------
    // The start window's picks when it sent the player here, and the booster tapped.
    std::array<bool, 3> boosterSelected{};
    int boosterId = -1;

    // Keeps the booster and the picks and writes the packs' labels; called before the window
    // is switched on.
    void Prepare(int boosterId, bool boosterSelected0, bool boosterSelected1,
                 bool boosterSelected2);
    // The pack buttons, bound with 0, 1 and 2.
    void BuyClicked(int offerId);
    void CloseClicked();
    // The start window again, for the active level with the profile's mana and the picks kept.
    void PrepareStartLevelWindow();

    // The discount label of a pack: the "5% Discount" text with its 5 replaced by the
    // discount, or nothing for a pack without one.
    static std::string DiscountText(int discount);
};
