#pragma once

#include <array>
#include <cstdint>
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

// The older powerup purchase window: a counter picks 1 to 10 pieces of one powerup, each
// piece at the price of that powerup's smallest pack (180 coins a hammer). Whoever opens it chooses
// the powerup with Set first, since the price comes only from there. The level does not open it:
// its buttons open WindowBuyPowerupsNew.
class WindowBuyPowerups : public engine::ui::Window, public Closeable {
public:
    static constexpr int32_t kMinCount = 1;
    static constexpr int32_t kMaxCount = 10;

    // --- Scene references --------------------------------------------------------------------
    engine::Ref<engine::GameObject> shopWindow;  // a ShopWindowLink; may be absent
    engine::Ref<engine::ui::Text> counterText;   // "+" and the pieces chosen
    engine::Ref<engine::ui::Text> priceText;     // what they cost
    engine::Ref<engine::ui::Image> powerupIcon;
    // The powerups' pictures by id - 1.
    std::array<std::string, PowerupPurchase::kPowerups> powerupIconsSprites;

    // --- State (`closeing` is the window's own) -------------------------------------------
    int32_t id = 1;         // the powerup on sale, 1..5
    int32_t count = 1;      // pieces chosen
    int32_t basePrice = 0;  // coins per piece

    // Chooses powerup `powerup` (1..5): its picture, one piece, and the price of a piece.
    void Set(int32_t powerup);
    // The counter's buttons: one piece more, up to kMaxCount; one fewer, down to kMinCount.
    void IncreaseClicked();
    void DecreaseClicked();
    // Buys the pieces chosen, or sends the player to the shop when the coins are short; either
    // way the window closes. Nothing while it closes.
    void BuyClicked();
    void CloseClicked();

    void Close() override { engine::ui::Window::Close(); }

protected:
    void OnEnable() override;

private:
    void ShowCounter();
};
