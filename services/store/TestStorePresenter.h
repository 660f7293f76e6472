#pragma once

#include "services/store/StoreTypes.h"
#include "services/store/TestStoreControls.h"

namespace services::store {

// Puts the test store's purchase dialog up and takes it down; the purchase itself lives in
// TestStore.
//
// Headless runs use HeadlessTestStorePresenter, which confirms each purchase by itself on the
// next frame, so tests and simulations never wait for a player. The window's dialog is drawn
// by the game on its interface layer (the product's title and price, that nothing is charged,
// Buy and Cancel) and handed to TestStore when the window run installs it.
class TestStorePresenter {
public:
    virtual ~TestStorePresenter() = default;

    // The dialog for `product` goes up; `controls` stays valid until Hide.
    virtual void Show(const Product& product, TestStoreControls& controls) = 0;
    virtual void Hide() = 0;
};

}  // namespace services::store
