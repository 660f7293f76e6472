#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/store/StandardOffer.h"

// What the game sells for real money: the six coin packs (the larger four also remove
// advertising) and the eight products the special offers are charged as. The store lists the
// packs first, in this order, then the offer products.
namespace StoreCatalogue {

std::vector<StandardOffer> CoinPacks();
const std::vector<std::string>& SpecialOfferProducts();
bool IsSpecialOfferProduct(std::string_view productId);

}  // namespace StoreCatalogue
