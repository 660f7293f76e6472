#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The special offers as the packaged text "SpecialOffers/offers" holds them: plain records,
// filled by key name from its JSON (the keys are the field names).

// Powerups an offer grants besides its coins: `item` is a SPECIAL_OFFER_ITEM_TYPE (1 hammer
// .. 5 rainbow; the profile's powerup index is item - 1), `value` how many.
struct SpecialOfferItem {
    int32_t item = 0;
    int32_t value = 0;
};

struct SpecialOffer {
    int32_t id = 0;             // 1..N, each once
    std::string productId;      // the store product charged for it
    std::string productIdBase;  // the product whose price is shown struck through
    int32_t goldValue = 0;
    std::vector<SpecialOfferItem> specialItems;
    int32_t time = 0;          // hours it runs once started
    int32_t discount = 0;      // shown as the number and "%"
    int32_t headerNumber = 0;  // SpecialOfferTexts::header index, 0..6
    bool removeAds = false;
    bool removeIfBought = false;  // once bought it is no longer shown
    int32_t delay = 0;            // hours after its end before the next may start
};

struct SpecialOffersList {
    int32_t version = 0;
    std::vector<SpecialOffer> offers;
};
