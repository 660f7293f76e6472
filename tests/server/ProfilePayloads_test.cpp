/*
 * Feeds hand-made JSON to the functions that read level keys and call arguments, without a server
 * or a database. Each test first takes a valid argument and checks the record or update read from
 * it, then damages it in one place at a time and expects a refusal. IsRefused turns that refusal,
 * an exception, into a value the expectations can test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ServerTestSupport.h"
#include "server/FunctionError.h"
#include "server/ProfilePayloads.h"

namespace server {
namespace {

using nlohmann::json;
using testing::UpdateArgument;
using testing::WholeProfileArgument;

// Only a FunctionError of kind InvalidArgument counts as a refusal. Another kind gives false, as
// does a read that succeeds, and an exception of another type passes through and fails the test.
bool IsRefused(const std::function<void()>& read) {
    try {
        read();
    } catch (const FunctionError& e) {
        return e.kind() == FailureKind::InvalidArgument;
    }
    return false;
}

// The prefixed flag picks the form: uploads write "L_12", updates a bare "12", and neither is
// accepted in place of the other.
TEST(LevelKeys, OnlyLevelNumbersOneTo999InTheirFormAreTaken) {
    struct Case {
        const char* key;
        bool prefixed;
        int expected;  // 0: refused
    };
    // 0 can mark a refusal because it is no valid level. Leading zeros are refused along with
    // signs, spaces and exponents, so each level has exactly one spelling and two keys cannot name
    // the same one.
    const Case cases[] = {
        {"L_1", true, 1},    {"L_999", true, 999}, {"L_0", true, 0},   {"L_1000", true, 0},
        {"L_07", true, 0},   {"L_-1", true, 0},    {"L_+7", true, 0},  {"L_", true, 0},
        {"l_7", true, 0},    {"7", true, 0},       {"L_7 ", true, 0},  {"12", false, 12},
        {"999", false, 999}, {"0", false, 0},      {"1000", false, 0}, {"L_12", false, 0},
        {"012", false, 0},   {"1e2", false, 0},    {" 12", false, 0},  {"", false, 0},
    };
    for (const Case& c : cases) {
        if (c.expected == 0) {
            EXPECT_TRUE(IsRefused([&] { ReadLevelKey(c.key, c.prefixed); }))
                << '"' << c.key << "\" prefixed=" << c.prefixed;
        } else {
            EXPECT_EQ(ReadLevelKey(c.key, c.prefixed), c.expected) << c.key;
        }
    }
}

TEST(AddNewProfileArgument, TheWholeFormIsReadAndAnythingElseIsRefused) {
    // The valid form is read first; otherwise the refusals below could come from something wrong
    // in the base argument.
    const ProfileRecord record = ReadAddNewProfileArgument(WholeProfileArgument(100, 50));
    EXPECT_EQ(record.coins, 100);
    EXPECT_EQ(record.language, "English");
    EXPECT_EQ(record.levels.at(2), (LevelResult{true, 2, 900, 1}));

    // Each change makes the argument malformed.
    const std::function<void(json&)> faults[] = {
        [](json& a) { a["profileData"]["coins"] = "100"; },
        [](json& a) { a["profileData"]["coins"] = 100.0; },
        [](json& a) { a["profileData"]["coins"] = 2147483648ll; },
        [](json& a) { a["profileData"]["mana"] = -2147483649ll; },
        [](json& a) { a["profileData"]["removeAds"] = 1; },
        [](json& a) { a["profileData"]["daylyRewardState"] = 3; },
        [](json& a) { a["profileData"]["daylyRewardState"] = std::string(200, '1'); },
        [](json& a) { a["profileData"]["missionState"] = "none"; },
        [](json& a) { a["profileData"]["missionState"]["missionEndTimestamp"] = "0"; },
        [](json& a) { a["profileData"]["missionState"].erase("missionSuccess"); },
        [](json& a) { a["profileData"].erase("powerup5"); },
        [](json& a) { a["profileData"]["coinz"] = 1; },
        [](json& a) { a["userData"]["maxLevel"] = true; },
        [](json& a) { a.erase("userData"); },
        [](json& a) { a["levelsData"] = json::array(); },
        [](json& a) { a["levelsData"]["7"] = a["levelsData"]["L_1"]; },
        [](json& a) { a["levelsData"]["L_1000"] = a["levelsData"]["L_1"]; },
        [](json& a) { a["levelsData"]["L_1"]["PS"] = 1; },
        [](json& a) { a["levelsData"]["L_1"]["ST"] = 2.5; },
        [](json& a) { a["levelsData"]["L_1"].erase("AT"); },
        [](json& a) { a["levelsData"]["L_1"]["XX"] = 1; },
        [](json& a) {
            // The four values are there, but as an array. They are read by name, so their position
            // does not help.
            a["levelsData"]["L_1"] = json::array({true, 0, 0, 0});
        },
        [](json& a) { a = json::array(); },
    };
    // Types are strict: 100.0 is refused although it is whole, and a boolean and a number do not
    // stand in for each other. 2147483648 and -2147483649 lie one step outside 32 bits at either
    // end. Missing and unknown members are both refused.
    int index = 0;
    for (const auto& fault : faults) {
        // A fresh copy for each fault keeps them apart, so an earlier one cannot cause a later
        // refusal. The index in the message tells which one got through.
        json argument = WholeProfileArgument();
        fault(argument);
        EXPECT_TRUE(IsRefused([&] { ReadAddNewProfileArgument(argument); }))
            << "case " << index << ": " << argument.dump();
        ++index;
    }
}

TEST(UpdateProfileArgument, DeltasAndBareLevelNumbersAreReadAndAnythingElseIsRefused) {
    const ProfileUpdate update = ReadUpdateProfileArgument(
        UpdateArgument({{"coins", -90}, {"removeAds", 1}, {"powerup2", 3}},
                       {{"12", {{"PS", true}, {"AT", 0}, {"BS", 10}, {"ST", 1}}}}, 12));
    EXPECT_EQ(update.coins, -90);
    EXPECT_EQ(update.removeAds, 1);
    // The powerups are numbered from 1 in the JSON and from 0 in the array, so powerup2 lands at
    // index 1.
    EXPECT_EQ(update.powerups[1], 3);
    // A delta left out reads as 0, which changes nothing. A snapshot left out stays without a
    // value, so that it can be told apart from one that was sent.
    EXPECT_EQ(update.mana, 0);
    EXPECT_FALSE(update.missionState.has_value());
    ASSERT_EQ(update.levels.size(), 1u);
    EXPECT_EQ(update.levels[0].first, 12);
    EXPECT_EQ(update.maxLevel, 12);

    // An update with nothing in it still sends both parts, as empty objects.
    EXPECT_FALSE(IsRefused([] { ReadUpdateProfileArgument(UpdateArgument({}, {}, 0)); }));

    // 4294967296 is 2^32 and would turn into 0 if it were cut to 32 bits, so the range has to be
    // checked before narrowing. A null snapshot is not the same as one left out and is refused.
    // The entries near the end lack maxLevel or levelsData, give maxLevel as text, or carry a
    // userData that belongs to the upload only.
    const json faults[] = {
        UpdateArgument({{"removeAds", true}}),
        UpdateArgument({{"coins", "5"}}),
        UpdateArgument({{"coins", 1.5}}),
        UpdateArgument({{"monster", 4294967296ll}}),
        UpdateArgument({{"missionState", json::array()}}),
        UpdateArgument({{"daylyRewardState", nullptr}}),
        UpdateArgument({}, {{"L_12", {{"PS", true}, {"AT", 0}, {"BS", 10}, {"ST", 1}}}}),
        UpdateArgument({}, {{"0", {{"PS", true}, {"AT", 0}, {"BS", 10}, {"ST", 1}}}}),
        UpdateArgument({}, {{"1000", {{"PS", true}, {"AT", 0}, {"BS", 10}, {"ST", 1}}}}),
        UpdateArgument({}, {{"5", {{"PS", "true"}, {"AT", 0}, {"BS", 10}, {"ST", 1}}}}),
        UpdateArgument({}, {{"5", {{"PS", true}, {"AT", 0}, {"BS", 3000000000ll}, {"ST", 1}}}}),
        {{"profileData", json::object()}, {"levelsData", json::object()}},
        {{"profileData", json::object()}, {"maxLevel", 1}},
        {{"profileData", json::object()}, {"levelsData", json::object()}, {"maxLevel", "1"}},
        {{"profileData", json::object()},
         {"levelsData", json::object()},
         {"maxLevel", 1},
         {"userData", json::object()}},
        json("profile"),
    };
    for (const json& argument : faults) {
        EXPECT_TRUE(IsRefused([&] { ReadUpdateProfileArgument(argument); })) << argument.dump();
    }
}

// Calls without an argument may send null or {}, and both mean the same. Anything with content is
// refused.
TEST(NoArgument, NullOrAnEmptyObjectOnly) {
    EXPECT_FALSE(IsRefused([] { ReadNoArgument(nullptr); }));
    EXPECT_FALSE(IsRefused([] { ReadNoArgument(json::object()); }));
    EXPECT_TRUE(IsRefused([] { ReadNoArgument(json{{"user", "x"}}); }));
    EXPECT_TRUE(IsRefused([] { ReadNoArgument(json(5)); }));
}

}  // namespace
}  // namespace server
