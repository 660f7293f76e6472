/*
 * Gives the store tests a listener that turns each callback into a short line of text, so that a
 * test can compare a whole sequence of events at once. Lines gather in call order until TakeLines
 * removes them, while the purchases and the store pointer stay for closer checks.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/store/StoreListener.h"
#include "services/store/StoreService.h"
#include "services/store/StoreTypes.h"

namespace testing_support {

// A store listener that writes down each callback ("initialized", "initializeFailed(...)",
// "process(gold1,test-1)", "failed(gold1,UserCancelled)") and answers every purchase with
// `answer`.
class StoreListenerLog final : public services::store::StoreListener {
public:
    // Read at the moment of each delivery, so a test can change it between frames; deliveries
    // already answered are not affected.
    services::store::ProcessingResult answer = services::store::ProcessingResult::Complete;
    // Null until the store reports that it is ready; the listener does not own it.
    services::store::StoreService* controller = nullptr;
    std::vector<services::store::Purchase> purchases;

    void OnInitializeFailed(services::store::InitializationFailureReason reason) override {
        lines_.push_back(std::string("initializeFailed(") + services::store::ToString(reason) +
                         ")");
    }
    services::store::ProcessingResult ProcessPurchase(
        const services::store::Purchase& purchase) override {
        lines_.push_back("process(" + Short(purchase.product.id) + "," + purchase.transactionId +
                         ")");
        purchases.push_back(purchase);
        return answer;
    }
    void OnPurchaseFailed(const services::store::Product& product,
                          services::store::PurchaseFailureReason reason) override {
        lines_.push_back("failed(" + Short(product.id) + "," + services::store::ToString(reason) +
                         ")");
    }
    void OnInitialized(services::store::StoreService& store) override {
        controller = &store;
        lines_.push_back("initialized");
    }

    // Leaves the list empty, so each check sees only what happened since the last one.
    std::vector<std::string> TakeLines() { return std::exchange(lines_, {}); }

private:
    // The product id's last part, so that the lines stay short.
    static std::string Short(const std::string& id) {
        // For shop.gold1 the last dot is at index 4, so the text from index 5, gold1, is returned.
        // An id without a dot is returned whole.
        const size_t dot = id.rfind('.');
        return dot == std::string::npos ? id : id.substr(dot + 1);
    }

    std::vector<std::string> lines_;
};

}  // namespace testing_support
