#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"

namespace engine {
class Engine;
namespace ui {
class Text;
}
}  // namespace engine

namespace services::store {
struct Product;
class TestStoreControls;
}  // namespace services::store

// The test store's dialog (TestStorePanel puts it up and takes it down): a dimmed backdrop
// that keeps every press from the game behind, and a panel with the product's title, its
// price, "Test store: nothing is charged", and the Buy and Cancel buttons.
class TestStorePanelView : public engine::Behaviour {
public:
    // In front of every screen and window of the game; the scene curtain (Fader) draws over
    // it while it moves.
    static constexpr int kSortingOrder = 19000;
    static constexpr const char* kNotice = "Test store: nothing is charged";

    services::store::TestStoreControls* controls = nullptr;  // null once it is hidden
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> price;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> cancelButton;

    // The dialog for `product`, kept across scenes (a purchase may end after the scene moved
    // on).
    static TestStorePanelView* CreateObject(engine::Engine& engine,
                                            const services::store::Product& product,
                                            services::store::TestStoreControls& controls);

    void BuyClicked();
    void CancelClicked();
};
