#pragma once

#include <optional>
#include <string_view>

#include "app/store/SpecialOffer.h"
#include "engine/time/DateTime.h"

// The special offers: the definitions loaded once from "SpecialOffers/offers", which offer is
// running (its state is three fields of the player profile), and the rotation that starts the
// next one. Buying and granting an offer is the IAPManager's.
//
//     SpecialOffersManager::LoadOffers();              start-up, before the store starts
//     if (SpecialOffersManager::TriggerOfferIfNeeded()) { open the offer window }
//     if (SpecialOffersManager::ShuldShowActOffer()) { show ActOffer() until OfferEndTimestamp() }
class SpecialOffersManager {
public:
    // Reads and checks the offers; a missing or unreadable text leaves an empty list, logged.
    // An offer whose headerNumber is outside 0..6, whose productId is none of the store's
    // special-offer products, or whose id breaks the run 1..N is dropped, logged.
    static void LoadOffers();
    // Loads offers from JSON text (LoadOffers reads the packaged text through this).
    static void LoadOffersFromText(std::string_view json);

    // The offer whose id is the profile's specialOfferId; null when none is (an id that names
    // no loaded offer counts as no running offer).
    static const SpecialOffer* ActOffer();
    // An offer runs, has not ended and is not hidden by its purchase.
    static bool ShuldShowActOffer();
    static engine::DateTime OfferEndTimestamp();
    static bool OfferBought();
    // The running offer's removeIfBought (false with none).
    static bool ShuldHideOfferAfterBuy();
    // The rotation; true when it started a new offer (and saved the profile).
    static bool TriggerOfferIfNeeded();

    static const SpecialOffersList& offers() { return offersList; }

    static inline SpecialOffersList offersList;
};
