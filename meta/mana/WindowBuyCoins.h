#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

// An earlier coin-pack window, before the shop sold the coin packs: its labels, panels and the
// window to go back to, and nothing that opens it or acts on them. A scene may hold it; none of
// the game's does.
class WindowBuyCoins : public engine::ui::Window {
public:
    static constexpr int kPacks = 6;

    std::array<engine::Ref<engine::ui::Text>, kPacks> values;
    std::array<engine::Ref<engine::ui::Text>, kPacks> prices;
    engine::Ref<engine::ui::Text> balance;
    engine::Ref<engine::GameObject> offersPanel;
    engine::Ref<engine::GameObject> errorText;
    engine::Ref<engine::GameObject> waitPanel;
    engine::Ref<engine::GameObject> infoWindow;

    engine::Ref<engine::GameObject> backWindow;
    bool anyItemBought = false;
    int32_t purchaseResult = 0;
};
