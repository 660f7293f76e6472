/*
 * A plain record tying the OFFER_ID the game asks for to the product the store charges and what it
 * pays.
 */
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

    // Takes the ad flag before the coins, the reverse of the field order; swapped arguments could
    // still compile, as bool and int convert.
    StandardOffer(OFFER_ID packId, std::string packProductId, bool packRemoveAds,
                  int32_t packGoldValue)
        : id(packId),
          productId(std::move(packProductId)),
          goldValue(packGoldValue),
          removeAds(packRemoveAds) {}
};
