#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

namespace engine {
class Engine;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

// The map's coins counter. It follows the player's coins, but holds still while one of the
// map's reward windows is up, so that the coins the reward flies into it land on the old
// count. A tap opens the shop.
class CoinsPanel : public engine::Behaviour {
public:
    // The counter under `parent` (a canvas or a widget), at the top right; the shop is the
    // scene's to set.
    static CoinsPanel* CreateObject(engine::Engine& engine, engine::Transform& parent);

    engine::Ref<engine::ui::Text> coinsText;
    engine::Ref<engine::GameObject> shopWindow;  // a ShopWindowLink; may be absent
    int32_t coinsCount = 0;                      // the coins shown

    // The tap on the counter: the shop.
    void AddClicked();

protected:
    void Start() override;
    void Update() override;

private:
    void Show(int32_t coins);
};
