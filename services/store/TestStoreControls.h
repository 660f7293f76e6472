#pragma once

namespace services::store {

// What the test store's purchase dialog may tell the store it shows, on the main thread.
class TestStoreControls {
public:
    virtual ~TestStoreControls() = default;

    // The player confirmed the purchase (nothing is charged).
    virtual void BuyPressed() = 0;
    // The player turned it down: the purchase fails as cancelled.
    virtual void CancelPressed() = 0;
};

}  // namespace services::store
