#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "common/Enums.h"

// One coin pack of the store's catalogue.
struct StandardOffer {
    OFFER_ID id = OFFER_ID::UNKNOWN;
    std::string productId;
    int32_t goldValue = 0;
    bool removeAds = false;

    StandardOffer(OFFER_ID id, std::string productId, bool removeAds, int32_t goldValue)
        : id(id), productId(std::move(productId)), goldValue(goldValue), removeAds(removeAds) {}
};
