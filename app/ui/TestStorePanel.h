#pragma once

#include <memory>

#include "engine/core/Tracked.h"
#include "services/store/TestStorePresenter.h"

namespace services::store {
class StoreService;
}

class TestStorePanelView;

// The test store's purchase dialog as the player sees it in the window: a panel over
// everything but the scene curtain with the product's title and price, the line that nothing
// is charged, and Buy and Cancel. Headless runs keep the store's own presenter, which confirms
// by itself, so tests and simulations never wait for a player.
class TestStorePanel final : public services::store::TestStorePresenter {
public:
    // The desktop's store with this dialog, for the service hub while the game has a window
    // (a build with the test store switched off gets its store that never becomes ready).
    static std::unique_ptr<services::store::StoreService> MakeStoreService();

    ~TestStorePanel() override;

    // Puts the dialog up in the running engine (none runs: nothing shows, and the purchase
    // waits).
    void Show(const services::store::Product& product,
              services::store::TestStoreControls& controls) override;
    // Takes it down at the end of the frame; from now on it tells the store nothing.
    void Hide() override;

    TestStorePanelView* view() const { return view_.get(); }

private:
    engine::Ref<TestStorePanelView> view_;
};
