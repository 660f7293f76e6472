#pragma once

#include <string_view>

namespace testing_support {

// Three special offers for the store's tests: offer 1 a plain starter pack, offer 2 coins with
// hammers and rainbows (and an item of no powerup kind, which is skipped), offer 3 with ad
// removal.
inline constexpr std::string_view kStoreTestOffers = R"({
  "version": 1,
  "offers": [
    {"id": 1, "productId": "com.tarnvale.quillmerematch3.push1",
     "productIdBase": "com.tarnvale.quillmerematch3.push3", "goldValue": 100,
     "specialItems": [], "time": 72, "discount": 70, "headerNumber": 1,
     "removeAds": false, "removeIfBought": true, "delay": 0},
    {"id": 2, "productId": "com.tarnvale.quillmerematch3.push2",
     "productIdBase": "com.tarnvale.quillmerematch3.push5", "goldValue": 500,
     "specialItems": [{"item": 1, "value": 3}, {"item": 7, "value": 9}, {"item": 5, "value": 2}],
     "time": 24, "discount": 50, "headerNumber": 2,
     "removeAds": false, "removeIfBought": false, "delay": 0},
    {"id": 3, "productId": "com.tarnvale.quillmerematch3.push5",
     "productIdBase": "com.tarnvale.quillmerematch3.push10", "goldValue": 2000,
     "specialItems": [{"item": 4, "value": 1}], "time": 48, "discount": 40, "headerNumber": 3,
     "removeAds": true, "removeIfBought": true, "delay": 12}
  ]
})";

}  // namespace testing_support
