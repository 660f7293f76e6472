/*
 * Feeds offer lists as JSON text to the static SpecialOffersManager and checks which offers it
 * keeps, when its rotation starts the next one and when the current one is shown. The state is
 * split in two: the loaded list sits in the manager, while the current offer is three fields of
 * the profile (id, end time, bought). Most tests therefore load a list, write those fields with
 * SetSlot, set the wall clock and then ask the manager. Both halves outlive a test, so the fixture
 * clears them when it ends.
 */
#include "app/store/SpecialOffersManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProfileManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/platform/Log.h"
#include "tests/app/TempResources.h"

namespace {

using engine::DateTime;
using engine::Log;
using Lines = std::vector<std::string>;

// Every end time and clock setting in these tests is an offset from this fixed moment, so no
// result depends on the day the tests run.
const DateTime kNow(2024, 6, 1, 12, 0, 0, engine::DateTimeKind::Local);

// The fields that steer the rotation; OffersText fills in the others with the same values for each
// offer. The delay is in hours too, and it counts from the offer's end.
struct OfferSpec {
    int id;
    int time;  // hours
    int delay;
    bool removeIfBought;
};

// Builds the JSON text of a whole list. The separator is empty only while nothing has been added
// yet, so an empty spec list gives a valid empty array.
std::string OffersText(const std::vector<OfferSpec>& specs) {
    std::string offers;
    for (const OfferSpec& o : specs) {
        offers += std::string(offers.empty() ? "" : ",") + R"({"id": )" + std::to_string(o.id) +
                  R"(, "productId": "com.tarnvale.quillmerematch3.push1", "goldValue": 100,)" +
                  R"( "time": )" + std::to_string(o.time) + R"(, "headerNumber": 2,)" +
                  R"( "removeIfBought": )" + (o.removeIfBought ? "true" : "false") +
                  R"(, "delay": )" + std::to_string(o.delay) + "}";
    }
    return R"({"version": 1, "offers": [)" + offers + "]}";
}

// Offers 1..4: two that hide once bought, offer 3 with a day's pause after it.
const std::vector<OfferSpec> kFour = {
    {1, 72, 0, true}, {2, 24, 0, true}, {3, 48, 24, false}, {4, 24, 0, false}};

// Returns the ids in the order the manager stores them, so a comparison checks the sorting as well
// as the selection.
std::vector<int> LoadedIds() {
    std::vector<int> ids;
    for (const SpecialOffer& offer : SpecialOffersManager::offers().offers) {
        ids.push_back(offer.id);
    }
    return ids;
}

class SpecialOffersManagerTest : public ::testing::Test {
protected:
    // The sink is added last, so only what a test itself causes can reach errors. It keeps Error
    // lines alone; other levels pass unseen.
    SpecialOffersManagerTest() {
        Log::SetStderrEnabled(false);
        runner.SetWallClock(kNow);
        ProfileManager::instance().ClearProfile();
        sink = Log::AddSink([this](Log::Level level, std::string_view text) {
            if (level == Log::Level::Error) {
                errors.emplace_back(text);
            }
        });
    }
    // The sink's lambda holds this fixture's pointer, so it has to go before the fixture does.
    ~SpecialOffersManagerTest() override {
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
        SpecialOffersManager::offersList = SpecialOffersList();
        ProfileManager::instance().ClearProfile();
    }

    static Profile& profile() { return ProfileManager::instance().profile; }
    // Writes the current offer straight into the profile, bypassing the manager, so a test can
    // begin at any point of the rotation.
    static void SetSlot(int id, DateTime end, bool bought) {
        profile().specialOfferId = id;
        profile().specialOfferTimestamp = end;
        profile().specialOfferBought = bought;
    }

    engine::TempDataFolder folder;
    engine::HeadlessRunner runner;
    int sink = 0;
    Lines errors;
};

// The rotation counts on the ids 1..N: what breaks the run, names no special-offer product or
// has no header is left out, each with its line in the log.
TEST_F(SpecialOffersManagerTest, OffersThatCannotBeSoldAreLeftOutAtLoad) {
    SpecialOffersManager::LoadOffersFromText(R"({"version": 3, "offers": [
        {"id": 2, "productId": "com.tarnvale.quillmerematch3.push2", "headerNumber": 6},
        {"id": 1, "productId": "com.tarnvale.quillmerematch3.push1", "headerNumber": 0,
         "specialItems": [{"item": 1, "value": 3}]},
        {"id": 3, "productId": "com.tarnvale.quillmerematch3.push3", "headerNumber": 7},
        {"id": 3, "productId": "com.tarnvale.quillmerematch3.gold1", "headerNumber": 1},
        {"id": 3, "productId": "com.tarnvale.quillmerematch3.push3", "headerNumber": -1},
        {"id": 5, "productId": "com.tarnvale.quillmerematch3.push5", "headerNumber": 1},
        {"id": 2, "productId": "com.tarnvale.quillmerematch3.push4", "headerNumber": 1},
        {"id": 0, "productId": "com.tarnvale.quillmerematch3.push4", "headerNumber": 1},
        {"id": "4", "productId": "com.tarnvale.quillmerematch3.push4"}
    ]})");
    // Of nine entries two survive, and they come out sorted although id 2 stands first in the
    // text. Header 0 and header 6 are accepted while -1 and 7 are refused. Id 5 is dropped because
    // no valid 3 or 4 leads up to it, and the quoted "4" is not taken as a number.
    EXPECT_EQ(LoadedIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(SpecialOffersManager::offers().version, 3);
    EXPECT_EQ(SpecialOffersManager::offers().offers[0].specialItems.size(), 1u);
    EXPECT_EQ(SpecialOffersManager::offers().offers[1].productId,
              "com.tarnvale.quillmerematch3.push2")
        << "the first offer with an id counts";
    EXPECT_EQ(errors.size(), 7u);

    // Five texts that hold no usable list: nothing at all, an array as the root, no offers key,
    // offers as an object, and JSON cut short.
    for (const char* text :
         {"", "[1, 2]", R"({"version": 1})", R"({"offers": {"id": 1}})", R"({"offers": [)"}) {
        SCOPED_TRACE(text);
        errors.clear();
        // A good list is loaded first, so the empty result shows that a failed load also discards
        // the offers held before it.
        SpecialOffersManager::LoadOffersFromText(OffersText(kFour));
        SpecialOffersManager::LoadOffersFromText(text);
        EXPECT_TRUE(LoadedIds().empty());
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(SpecialOffersManagerTest, ThePackagedOffersLoadWholeAndAMissingTextGivesNone) {
    SpecialOffersManager::LoadOffers();
    EXPECT_EQ(LoadedIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(SpecialOffersManager::offers().offers[0].headerNumber, 1) << "a starter pack";

    // From here to the end of the test the resources lack the offers text, so the second load must
    // drop the eight offers and log a single error.
    testing_support::TempResources empty;
    SpecialOffersManager::LoadOffers();
    EXPECT_TRUE(LoadedIds().empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SpecialOffersManagerTest, TheRotationStartsTheNextOfferOnlyWhenTheLastOneIsDone) {
    struct Case {
        const char* name;
        int id;
        DateTime end;
        bool bought;
        DateTime now;
        int idAfter;  // the same id: nothing started
    };
    const DateTime nextDay = kNow.AddDays(1);
    // The next id is the current one plus one, and past the last it goes back to 2: from 4 of 4, 5
    // is too high, so 2 starts. Id 9 goes the same way, at once, although its end is ten hours
    // off. Offer 3 ended at kNow with a delay of 24 hours, so 23 hours later nothing starts, and
    // 24 hours and a minute later offer 4 does.
    const Case cases[] = {
        {"first call ever", 0, DateTime(), false, kNow, 1},
        {"running, not bought", 2, kNow.AddHours(1), false, kNow, 2},
        {"bought, kept showing", 4, kNow.AddHours(1), true, kNow, 4},
        {"bought and hidden, no delay", 2, kNow.AddHours(10), true, kNow, 3},
        {"4 of 4 ended: offer 1 runs only once", 4, kNow.AddHours(-1), false, kNow, 2},
        {"a day's delay, an hour short", 3, kNow, false, nextDay.AddHours(-1), 3},
        {"a day's delay, a minute past", 3, kNow, false, nextDay.AddMinutes(1), 4},
        {"an id that names no offer: no delay", 9, kNow.AddHours(10), false, kNow, 2},
    };
    SpecialOffersManager::LoadOffersFromText(OffersText(kFour));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner.SetWallClock(c.now);
        SetSlot(c.id, c.end, c.bought);
        // The save counter runs on from case to case, so each case compares with its own starting
        // value: one save when an offer starts, none otherwise.
        const uint64_t saves = ProfileManager::instance().saves();
        const bool started = c.idAfter != c.id;

        EXPECT_EQ(SpecialOffersManager::TriggerOfferIfNeeded(), started);
        EXPECT_EQ(profile().specialOfferId, c.idAfter);
        EXPECT_EQ(ProfileManager::instance().saves(), saves + (started ? 1 : 0));
        if (started) {
            // Ids begin at 1 and kFour is in id order, so id minus one is the index. In the first
            // case offer 1 runs 72 hours, from noon on 1 June to noon on 4 June.
            const int hours = kFour[static_cast<size_t>(c.idAfter - 1)].time;
            EXPECT_EQ(profile().specialOfferTimestamp, c.now.AddHours(hours));
            EXPECT_FALSE(profile().specialOfferBought);
            EXPECT_TRUE(SpecialOffersManager::ShuldShowActOffer());
        } else {
            EXPECT_EQ(profile().specialOfferTimestamp, c.end);
            EXPECT_EQ(profile().specialOfferBought, c.bought);
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpecialOffersManagerTest, WithASingleOfferTheRotationFindsNoNextOne) {
    // After offer 1 comes id 2, and going back past the end also leads to 2, which this list does
    // not have. Each call logs that and leaves the slot as it was, so the second call meets the
    // same situation.
    SpecialOffersManager::LoadOffersFromText(OffersText({{1, 24, 0, true}}));
    SetSlot(1, kNow.AddHours(-1), false);
    EXPECT_FALSE(SpecialOffersManager::TriggerOfferIfNeeded());
    EXPECT_FALSE(SpecialOffersManager::TriggerOfferIfNeeded());
    EXPECT_EQ(errors, (Lines{"Can't find offer with id 2", "Can't find offer with id 2"}));
    EXPECT_EQ(profile().specialOfferId, 1);
}

// A purchase of an offer that hides once bought takes it off the screen at once; one that does
// not stays until its end.
TEST_F(SpecialOffersManagerTest, ABoughtOfferShowsUntilItsEndUnlessItHidesOnceBought) {
    SpecialOffersManager::LoadOffersFromText(OffersText(kFour));
    EXPECT_FALSE(SpecialOffersManager::ShuldShowActOffer()) << "none started yet";
    EXPECT_EQ(SpecialOffersManager::ActOffer(), nullptr);

    // Offer 2 has removeIfBought set, so the purchase hides it with five hours still to run.
    SetSlot(2, kNow.AddHours(5), true);
    EXPECT_TRUE(SpecialOffersManager::ShuldHideOfferAfterBuy());
    EXPECT_TRUE(SpecialOffersManager::OfferBought());
    EXPECT_FALSE(SpecialOffersManager::ShuldShowActOffer());

    SetSlot(4, kNow.AddHours(5), true);
    EXPECT_FALSE(SpecialOffersManager::ShuldHideOfferAfterBuy());
    EXPECT_TRUE(SpecialOffersManager::ShuldShowActOffer());
    EXPECT_EQ(SpecialOffersManager::OfferEndTimestamp(), kNow.AddHours(5));
    // The end itself no longer counts as running: with the clock exactly on it the offer is gone.
    runner.SetWallClock(kNow.AddHours(5));
    EXPECT_FALSE(SpecialOffersManager::ShuldShowActOffer()) << "ended";

    // Time left is not enough to show an offer; the id must also be found in the loaded list.
    SetSlot(9, kNow.AddHours(10), false);
    EXPECT_FALSE(SpecialOffersManager::ShuldShowActOffer()) << "names no loaded offer";
    EXPECT_FALSE(SpecialOffersManager::ShuldHideOfferAfterBuy());
}

}  // namespace
