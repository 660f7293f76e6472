#pragma once

#include "services/store/StoreTypes.h"

namespace services::store {

class StoreService;

// The game's side of the store: every callback comes on the main thread, in a frame of the
// engine (never inside the call that caused it).
class StoreListener {
public:
    virtual ~StoreListener() = default;

    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual ProcessingResult ProcessPurchase(const Purchase& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    // The store is ready: `controller` lists the products and takes purchases from now on.
    virtual void OnInitialized(StoreService& controller) = 0;
};

}  // namespace services::store
