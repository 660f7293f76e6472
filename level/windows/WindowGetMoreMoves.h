#pragma once

#include "app/ui/Closeable.h"
#include "common/Constans.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine::ui {
class Text;
}

// Opened from the moves display during play: five more moves for coins, on top of the moves
// left, while the level plays on; a player short of coins goes to the shop, which brings the
// window back. It opens in silence (the moves display's press clicks). Its buttons are ignored
// while it is closing, so a second tap during its fade cannot pay twice.
class WindowGetMoreMoves : public engine::ui::Window, public Closeable {
public:
    // The moves a purchase adds.
    static constexpr int kMoves = 5;

    // Five moves for `priceForMoves` coins, or the shop when they are short.
    void GetMovesClicked();
    // Back to the level.
    void ContinueClicked();

    void Close() override { engine::ui::Window::Close(); }

    engine::Ref<engine::GameObject> shopWindow;    // a ShopWindowLink; may be absent
    engine::Ref<engine::ui::Text> movesPriceText;  // `priceForMoves`, written once
    int priceForMoves = Constans::priceFor5Moves;

protected:
    void Created() override;
    void PlayOpeningSound() override {}
};
