/*
 * Holds two opposite reading rules side by side. CloudReplies reads the frame of a server reply
 * strictly: one wrong type refuses the whole reply and gives a reason as text. The
 * DictionaryObjectTo readers of DatabaseManager take single downloaded values leniently and return
 * an empty optional, or a null pointer for a nested object, when a value makes no sense. Neither
 * kind needs a running engine or a profile, so the tests call them directly on JSON literals.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sync/CloudReplies.h"
#include "app/sync/DatabaseManager.h"
#include "services/backend/FakeBackendService.h"

namespace {

using nlohmann::json;
using DM = DatabaseManager;

// A reply is read exactly: every malformed reply a function can get is refused with a reason,
// and a well-formed one reads (an unsigned stamp included).
TEST(CloudRepliesTest, RepliesReadStrictly) {
    // The fake backend supplies the malformed replies for each function name, and the name also
    // picks the reader. AddNewProfile is the last branch, where the reply holds just the save
    // stamp.
    for (const char* name : {"IsValidProfile", "AddNewProfile", "DownloadProfile"}) {
        for (const auto& [what, reply] :
             services::backend::FakeBackendService::MalformedReplies(name)) {
            SCOPED_TRACE(std::string(name) + ": " + what);
            const std::string why = std::string(name) == "IsValidProfile"
                                        ? CloudReplies::ReadValidProfile(reply).error()
                                    : std::string(name) == "DownloadProfile"
                                        ? CloudReplies::ReadDownload(reply).error()
                                        : CloudReplies::ReadSaved(reply).error();
            EXPECT_FALSE(why.empty());
        }
    }
    // The JSON library stores a non-negative number as unsigned, so the reader must accept that
    // kind too, up to the largest signed 64-bit value.
    const auto valid = CloudReplies::ReadValidProfile(
        json::parse(R"({"isValidProfile": true, "saveTimestamp": 9223372036854775807})"));
    ASSERT_TRUE(valid) << valid.error();
    EXPECT_TRUE(valid->isValidProfile);
    EXPECT_EQ(valid->saveTimestamp, INT64_MAX);
    // One more than that maximum would turn negative in a signed 64-bit integer, so it is refused
    // instead of converted.
    EXPECT_FALSE(CloudReplies::ReadSaved(json::parse(R"({"saveTimestamp": 9223372036854775808})")));
    // Strict applies to the expected keys only: a negative stamp is valid and an unknown key is
    // ignored.
    EXPECT_EQ(CloudReplies::ReadSaved(json::parse(R"({"saveTimestamp": -3, "extra": 1})")).value(),
              -3);
    // The reason quotes the value as JSON, so the quotes around the 7 show that a text arrived
    // where a number was due.
    EXPECT_EQ(CloudReplies::ReadSaved({{"saveTimestamp", "7"}}).error(),
              "\"saveTimestamp\" is not an integer: \"7\"");
    // An update's reply may also say the stamp before it, then as strictly.
    EXPECT_EQ(CloudReplies::ReadUpdated({{"saveTimestamp", 9}}).value().previousSaveTimestamp,
              std::nullopt);
    EXPECT_EQ(CloudReplies::ReadUpdated({{"saveTimestamp", 9}, {"previousSaveTimestamp", 8}})
                  .value()
                  .previousSaveTimestamp,
              8);
    // A whole number written as 8.0 is a floating-point value in JSON and is refused, although it
    // would convert without loss.
    EXPECT_EQ(
        CloudReplies::ReadUpdated({{"saveTimestamp", 9}, {"previousSaveTimestamp", 8.0}}).error(),
        "\"previousSaveTimestamp\" is not an integer: 8.0");
    const auto download = CloudReplies::ReadDownload(
        {{"saveTimestamp", 4}, {"profileData", {{"coins", 1}}}, {"levelsData", json::object()}});
    ASSERT_TRUE(download);
    EXPECT_EQ(download->profileData, (json{{"coins", 1}}));
}

// A downloaded value is taken in any form that can be understood; what cannot is missing, and
// leaves the device's value alone.
TEST(CloudReadersTest, DownloadedValuesReadLeniently) {
    struct Case {
        const char* json;
        std::optional<int32_t> asInt;
        std::optional<int64_t> asLong;
        std::optional<bool> asBool;
        std::optional<std::string> asString;
    };
    const std::nullopt_t no = std::nullopt;
    // A half rounds to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Texts are read as
    // integers with spaces and a sign allowed, yet "1.5" is not rounded and no numeric text
    // becomes a bool. JSON null counts as 0, false and the empty text. 2147483648 is one past the
    // 32-bit range and only reads as a long; 1e19 exceeds the 64-bit range too.
    const std::vector<Case> cases = {
        {"120", 120, 120, true, "120"},
        {"\"120\"", 120, 120, no, "120"},
        {"\" -5 \"", -5, -5, no, " -5 "},
        {"\"+7\"", 7, 7, no, "+7"},
        {"2.5", 2, 2, true, "2.5"},
        {"3.5", 4, 4, true, "3.5"},
        {"-2.5", -2, -2, true, "-2.5"},
        {"0", 0, 0, false, "0"},
        {"null", 0, 0, false, ""},
        {"true", no, no, true, "True"},
        {"\"TRUE\"", no, no, true, "TRUE"},
        {"\"False\"", no, no, false, "False"},
        {"\"yes\"", no, no, no, "yes"},
        {"\"1.5\"", no, no, no, "1.5"},
        {"\"\"", no, no, no, ""},
        {"2147483647", 2147483647, 2147483647, true, "2147483647"},
        {"2147483648", no, 2147483648LL, true, "2147483648"},
        {"\"-2147483649\"", no, -2147483649LL, no, "-2147483649"},
        {"9223372036854775807", no, INT64_MAX, true, "9223372036854775807"},
        {"1e19", no, no, true, "1e+19"},
        {"{}", no, no, no, no},
        {"[1]", no, no, no, no},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const json dictionary = {{"v", json::parse(c.json)}};
        EXPECT_EQ(DM::DictionaryObjectToInt(dictionary, "v"), c.asInt);
        EXPECT_EQ(DM::DictionaryObjectToLong(dictionary, "v"), c.asLong);
        EXPECT_EQ(DM::DictionaryObjectToBool(dictionary, "v"), c.asBool);
        EXPECT_EQ(DM::DictionaryObjectToString(dictionary, "v"), c.asString);
        // Only an object gives a dictionary, even an empty one; an array does not.
        EXPECT_EQ(DM::DictionaryObjectToDictionary(dictionary, "v") != nullptr,
                  std::string(c.json) == "{}");
    }
    const json dictionary = {{"v", 1}};
    EXPECT_EQ(DM::DictionaryObjectToInt(dictionary, "absent"), std::nullopt);
    // A container that is not an object is treated like a missing key and does not throw.
    EXPECT_EQ(DM::DictionaryObjectToString(json::array({1}), "v"), std::nullopt);
    EXPECT_EQ(DM::DictionaryObjectToDictionary(dictionary, "absent"), nullptr);
}

}  // namespace
