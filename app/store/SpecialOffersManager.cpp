/*
 * Loads the special offers from JSON and moves the player through them in turn. Loading drops what
 * it can't use, so the list holds ids 1..N in order, and the rotation relies on that. Which offer
 * runs, until when, and whether it was bought is kept in the player's profile, so it must be
 * loaded before anything but the loading is called. ActOffer links the two by looking up the
 * stored id in the list.
 */
#include "app/store/SpecialOffersManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ProfileManager.h"
#include "app/store/SpecialOfferTexts.h"
#include "app/store/StoreCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/platform/Log.h"

namespace {

constexpr std::string_view kOffersPath = "SpecialOffers/offers";
constexpr std::string_view kLogPrefix = "SpecialOffersManager: ";

using Json = nlohmann::json;

void LogDropped(const SpecialOffer& offer, const std::string& why) {
    engine::Log::Error(std::string(kLogPrefix) + "offer " + std::to_string(offer.id) +
                       " left out: " + why);
}

// A field as the record reader fills it: a missing key leaves the default; a key of the wrong
// kind makes the whole record unreadable (false).
bool ReadInt(const Json& record, const char* key, int32_t& field) {
    const auto found = record.find(key);
    if (found == record.end()) {
        return true;
    }
    if (!found->is_number_integer()) {
        return false;
    }
    // The range is checked before narrowing: 3000000000 is refused, where a plain cast would turn
    // it into -1294967296.
    const auto value = found->get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    field = static_cast<int32_t>(value);
    return true;
}

bool ReadBool(const Json& record, const char* key, bool& field) {
    const auto found = record.find(key);
    if (found == record.end()) {
        return true;
    }
    if (!found->is_boolean()) {
        return false;
    }
    field = found->get<bool>();
    return true;
}

bool ReadString(const Json& record, const char* key, std::string& field) {
    const auto found = record.find(key);
    if (found == record.end()) {
        return true;
    }
    if (!found->is_string()) {
        return false;
    }
    field = found->get<std::string>();
    return true;
}

// One bad entry makes the whole offer unreadable, so no offer is sold with part of its items
// missing. Item numbers aren't checked for range here; PurchaseGrant::ForSpecialOffer skips those
// outside 1..5.
bool ReadItems(const Json& record, std::vector<SpecialOfferItem>& items) {
    const auto found = record.find("specialItems");
    if (found == record.end()) {
        return true;
    }
    if (!found->is_array()) {
        return false;
    }
    for (const Json& entry : *found) {
        SpecialOfferItem item;
        if (!entry.is_object() || !ReadInt(entry, "item", item.item) ||
            !ReadInt(entry, "value", item.value)) {
            return false;
        }
        items.push_back(item);
    }
    return true;
}

// Stops at the first bad field and leaves the offer half filled, so the caller must discard it on
// false. Keys it doesn't know are ignored.
bool ReadOffer(const Json& record, SpecialOffer& offer) {
    return record.is_object() && ReadInt(record, "id", offer.id) &&
           ReadString(record, "productId", offer.productId) &&
           ReadString(record, "productIdBase", offer.productIdBase) &&
           ReadInt(record, "goldValue", offer.goldValue) && ReadItems(record, offer.specialItems) &&
           ReadInt(record, "time", offer.time) && ReadInt(record, "discount", offer.discount) &&
           ReadInt(record, "headerNumber", offer.headerNumber) &&
           ReadBool(record, "removeAds", offer.removeAds) &&
           ReadBool(record, "removeIfBought", offer.removeIfBought) &&
           ReadInt(record, "delay", offer.delay);
}

// Why the offer cannot be sold as it stands, or empty.
std::string Fault(const SpecialOffer& offer) {
    // The number is an index into SpecialOfferTexts::header, so a value outside the array would
    // read past its bounds.
    if (offer.headerNumber < 0 ||
        offer.headerNumber >= static_cast<int32_t>(SpecialOfferTexts::header.size())) {
        return "its headerNumber " + std::to_string(offer.headerNumber) + " is outside 0..6";
    }
    if (!StoreCatalogue::IsSpecialOfferProduct(offer.productId)) {
        return "its productId \"" + offer.productId + "\" is no special-offer product";
    }
    return {};
}

// The rotation counts on the ids 1..N, each once: the offers that make up the run from 1, in
// id order; the rest are logged and left out.
std::vector<SpecialOffer> RunFromOne(std::vector<SpecialOffer> offers) {
    // The stable sort lets the first of two equal ids in the text win. Ids 3, 1, 2, 2, 5 sort to
    // 1, 2, 2, 3, 5: 1, 2 and 3 are kept, the second 2 is taken already, and 5 breaks the run
    // because 4 is expected.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const SpecialOffer& a, const SpecialOffer& b) { return a.id < b.id; });
    std::vector<SpecialOffer> run;
    for (SpecialOffer& offer : offers) {
        const int32_t expected = static_cast<int32_t>(run.size()) + 1;
        if (offer.id == expected) {
            run.push_back(std::move(offer));
        } else if (offer.id < expected) {
            LogDropped(offer, offer.id < 1 ? "its id is below 1" : "its id is taken already");
        } else {
            LogDropped(offer, "its id breaks the run 1.." + std::to_string(run.size()));
        }
    }
    return run;
}

engine::DateTime Now() {
    return engine::Engine::Get().wallClock().Now();
}

Profile& PlayerProfile() {
    return ProfileManager::instance().profile;
}

}  // namespace

void SpecialOffersManager::LoadOffers() {
    const engine::Result<std::string> text = engine::Resources::LoadText(kOffersPath);
    if (!text) {
        engine::Log::Error(std::string(kLogPrefix) + "no special offers: " + text.error());
        offersList = SpecialOffersList();
        return;
    }
    LoadOffersFromText(*text);
}

// Replaces the whole list, so pointers obtained earlier from ActOffer no longer hold. A bad record
// costs only itself, but a bad root, offers array or version leaves the list empty.
void SpecialOffersManager::LoadOffersFromText(std::string_view json) {
    offersList = SpecialOffersList();
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // check below catches.
    const Json root = Json::parse(json, nullptr, false);
    const auto offers = root.is_object() ? root.find("offers") : root.end();
    if (root.is_discarded() || !root.is_object() || offers == root.end() || !offers->is_array() ||
        !ReadInt(root, "version", offersList.version)) {
        engine::Log::Error(std::string(kLogPrefix) +
                           "the special offers are no offers list; there are none");
        // Cleared again so that a refused text leaves nothing of itself behind, version included.
        offersList = SpecialOffersList();
        return;
    }
    std::vector<SpecialOffer> readable;
    for (size_t i = 0; i < offers->size(); ++i) {
        SpecialOffer offer;
        if (!ReadOffer((*offers)[i], offer)) {
            engine::Log::Error(std::string(kLogPrefix) + "offer at place " + std::to_string(i) +
                               " left out: it is no offer record");
            continue;
        }
        if (const std::string fault = Fault(offer); !fault.empty()) {
            LogDropped(offer, fault);
            continue;
        }
        readable.push_back(std::move(offer));
    }
    // Runs after the faulty offers are gone, so a dropped offer also costs those behind it: if
    // offer 2 of 4 is faulty, only offer 1 stays.
    offersList.offers = RunFromOne(std::move(readable));
}

// Goes by the stored id alone and ignores the end time, which ShuldShowActOffer checks. The
// pointer leads into offersList and holds until the next load.
const SpecialOffer* SpecialOffersManager::ActOffer() {
    const int32_t id = PlayerProfile().specialOfferId;
    const auto found = std::find_if(offersList.offers.begin(), offersList.offers.end(),
                                    [id](const SpecialOffer& offer) { return offer.id == id; });
    return id <= 0 || found == offersList.offers.end() ? nullptr : &*found;
}

// The end time itself no longer counts as running. A bought offer stays visible unless it has
// removeIfBought.
bool SpecialOffersManager::ShuldShowActOffer() {
    const Profile& profile = PlayerProfile();
    const SpecialOffer* running = ActOffer();
    return profile.specialOfferId > 0 && running != nullptr &&
           profile.specialOfferTimestamp > Now() &&
           !(profile.specialOfferBought && running->removeIfBought);
}

engine::DateTime SpecialOffersManager::OfferEndTimestamp() {
    return PlayerProfile().specialOfferTimestamp;
}

bool SpecialOffersManager::OfferBought() {
    return PlayerProfile().specialOfferBought;
}

bool SpecialOffersManager::ShuldHideOfferAfterBuy() {
    const SpecialOffer* running = ActOffer();
    return running != nullptr && running->removeIfBought;
}

// Changes nothing while an offer still runs, the next one can't be found or the delay isn't over,
// so it can be called repeatedly.
bool SpecialOffersManager::TriggerOfferIfNeeded() {
    Profile& profile = PlayerProfile();
    const engine::DateTime now = Now();
    // A stored id that names no loaded offer (the offers changed since) is no running offer,
    // and has no delay to wait out.
    const SpecialOffer* last = profile.specialOfferId > 0 ? ActOffer() : nullptr;
    if (last != nullptr && profile.specialOfferTimestamp > now &&
        !(profile.specialOfferBought && last->removeIfBought)) {
        return false;
    }
    // Offer 1 runs once; from then on the rotation cycles through 2..N.
    const int64_t count = static_cast<int64_t>(offersList.offers.size());
    // With four offers, a stored 0 gives 1, 1 gives 2, and 4 gives 5, which is past the count and
    // wraps to 2. Adding in 64 bits keeps a very large stored id from overflowing.
    int64_t nextId = profile.specialOfferId <= 0 ? 1 : int64_t{profile.specialOfferId} + 1;
    if (profile.specialOfferId > 0 && nextId > count) {
        nextId = 2;
    }
    const auto next =
        std::find_if(offersList.offers.begin(), offersList.offers.end(),
                     [nextId](const SpecialOffer& offer) { return offer.id == nextId; });
    // Reached with an empty list, and also when only offer 1 is loaded and has already run, since
    // the wrap then asks for 2.
    if (next == offersList.offers.end()) {
        engine::Log::Error("Can't find offer with id " + std::to_string(nextId));
        return false;
    }
    // The delay counts from the last offer's planned end, also when it was bought and hidden
    // early.
    if (last != nullptr && last->delay > 0 &&
        profile.specialOfferTimestamp.AddHours(last->delay) > now) {
        return false;
    }
    // The three fields change together: a purchase mark left from the last offer could hide the
    // new one at once.
    profile.specialOfferBought = false;
    profile.specialOfferId = next->id;
    profile.specialOfferTimestamp = now.AddHours(next->time);
    ProfileManager::instance().Save();
    return true;
}
