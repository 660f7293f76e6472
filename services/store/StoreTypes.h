#pragma once

#include <string>

namespace services::store {

// How a product sells; the game sells only consumables (bought again and again).
enum class ProductType { Consumable };

// One product the game asks the store to list.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// A product as the store lists it, with its price in the player's currency.
struct Product {
    std::string id;               // the game's product id
    std::string storeSpecificId;  // the store's own id for it (the same on our stores)
    bool availableToPurchase = false;
    std::string localizedPriceString;  // "$0.99"
    double localizedPrice = 0.0;       // 0.99
    std::string isoCurrencyCode;       // "USD"
    std::string title;                 // what the store's own dialog calls it
};

// A completed purchase handed to the game to grant.
struct Purchase {
    Product product;
    std::string transactionId;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// What the game answers for a purchase it was handed: Complete once it has granted it (the
// store then finishes the transaction), Pending when it cannot yet (the store keeps it and
// hands it over again, at the latest at the next start).
enum class ProcessingResult { Complete, Pending };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

}  // namespace services::store
