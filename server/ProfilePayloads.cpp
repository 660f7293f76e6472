/*
 * Converts between the wire JSON of the profile functions and the typed records the rules work on.
 * Reading is strict: each object is checked for unknown keys, then each value for presence, type
 * and size, and the first mismatch throws InvalidArgument with the path of the offending key.
 * Because the readers fill a local value and return it only at the end, a refused argument leaves
 * nothing half read. Writing goes the other way and narrows sums to what the devices can hold.
 */
#include "server/ProfilePayloads.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

#include "server/FunctionError.h"
#include "server/ProfileArithmetic.h"

namespace server {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr int kLastLevel = 999;
// A daily-reward state is four numbers joined by "|"; anything much longer is not one.
constexpr size_t kMaxStateText = 128;
constexpr size_t kMaxMissionSetsText = 64;
constexpr size_t kMaxLanguageText = 64;

// Being noreturn, it lets the readers below use a value right after its check without an else
// branch. The message reads like "profileData.coins: missing".
[[noreturn]] void Malformed(const std::string& where, const std::string& what) {
    throw FunctionError(FailureKind::InvalidArgument, where + ": " + what);
}

// The result refers into `parent`, so the parsed document must outlive it.
const json& ObjectAt(const json& parent, const char* key, const std::string& where) {
    const auto found = parent.find(key);
    if (found == parent.end()) {
        Malformed(where + "." + key, "missing");
    }
    if (!found->is_object()) {
        Malformed(where + "." + key, "not an object");
    }
    return *found;
}

void RequireObject(const json& value, const std::string& where) {
    if (!value.is_object()) {
        Malformed(where, "not an object");
    }
}

// Every key of `object` must be one of `known`.
void RejectUnknownKeys(const json& object, std::initializer_list<const char*> known,
                       const std::string& where) {
    // Callers make sure that `object` is an object first. Refusing strangers matters most in an
    // update, where fields are optional: a misspelt "coin" would otherwise pass as no change to
    // coins.
    for (const auto& [key, value] : object.items()) {
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
            Malformed(where + "." + key, "unknown key");
        }
    }
}

int64_t Int64Of(const json& value, const std::string& where) {
    // 1.0 is refused, as JSON numbers with a fraction are held as floating point. So is an integer
    // too large for 64 bits, which the parser also turns into floating point.
    if (!value.is_number_integer()) {
        Malformed(where, "not an integer");
    }
    // The parser holds non-negative integers as unsigned. 9223372036854775808 fits there but would
    // turn negative when converted, so it is refused before the cast.
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            Malformed(where, "outside 64 bits");
        }
        return static_cast<int64_t>(u);
    }
    return value.get<int64_t>();
}

// Refuses instead of narrowing: 2147483648 is an error here and does not wrap to a negative
// number.
int32_t Int32Of(const json& value, const std::string& where) {
    const int64_t wide = Int64Of(value, where);
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        Malformed(where, "outside 32 bits");
    }
    return static_cast<int32_t>(wide);
}

bool BoolOf(const json& value, const std::string& where) {
    if (!value.is_boolean()) {
        Malformed(where, "not a boolean");
    }
    return value.get<bool>();
}

std::string StringOf(const json& value, size_t maxLength, const std::string& where) {
    if (!value.is_string()) {
        Malformed(where, "not a string");
    }
    const auto& text = value.get_ref<const std::string&>();
    // The limit counts bytes of UTF-8, not characters; a text of exactly maxLength bytes passes.
    if (text.size() > maxLength) {
        Malformed(where, "longer than " + std::to_string(maxLength));
    }
    return text;
}

// Checks presence only. A key with the value null counts as present and is refused by the type
// reader that takes the result.
const json& Required(const json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) {
        Malformed(where + "." + key, "missing");
    }
    return *found;
}

// The mission snapshot travels as the device built it; the server checks its shape so that a
// later download never hands a device a value of a type it cannot read, and leaves the
// meaning to the devices' merge.
json ReadMissionState(const json& value, const std::string& where) {
    RequireObject(value, where);
    RejectUnknownKeys(value,
                      {"missionType", "missionId", "missionRewardsSets", "missionTresholds",
                       "actMissionValue", "missionEndTimestamp", "missionSuccess"},
                      where);
    // Built anew from checked values instead of copying the input. A plain json object sorts its
    // keys, so the order on the wire is set by the list in WholeProfileData.
    json out;
    out["missionType"] = Int32Of(Required(value, "missionType", where), where + ".missionType");
    out["missionId"] = Int32Of(Required(value, "missionId", where), where + ".missionId");
    out["missionRewardsSets"] = StringOf(Required(value, "missionRewardsSets", where),
                                         kMaxMissionSetsText, where + ".missionRewardsSets");
    out["missionTresholds"] = StringOf(Required(value, "missionTresholds", where),
                                       kMaxMissionSetsText, where + ".missionTresholds");
    out["actMissionValue"] =
        Int32Of(Required(value, "actMissionValue", where), where + ".actMissionValue");
    out["missionEndTimestamp"] =
        Int64Of(Required(value, "missionEndTimestamp", where), where + ".missionEndTimestamp");
    out["missionSuccess"] =
        BoolOf(Required(value, "missionSuccess", where), where + ".missionSuccess");
    return out;
}

LevelResult ReadLevel(const json& value, const std::string& where) {
    RequireObject(value, where);
    RejectUnknownKeys(value, {"PS", "AT", "BS", "ST"}, where);
    LevelResult level;
    level.passed = BoolOf(Required(value, "PS", where), where + ".PS");
    level.attempts = Int32Of(Required(value, "AT", where), where + ".AT");
    level.bestScore = Int32Of(Required(value, "BS", where), where + ".BS");
    level.stars = Int32Of(Required(value, "ST", where), where + ".ST");
    return level;
}

// Index k holds the name with number k + 1, matching the order of the records' powerups arrays.
const char* const kPowerupKeys[5] = {"powerup1", "powerup2", "powerup3", "powerup4", "powerup5"};

}  // namespace

// Whole profiles name a level "L_12" and updates name it "12"; `prefixed` selects which form is
// taken, and the other is refused.
int ReadLevelKey(const std::string& key, bool prefixed) {
    const std::string where = "levelsData." + key;
    std::string_view digits = key;
    if (prefixed) {
        if (!digits.starts_with("L_")) {
            Malformed(where, "not a level key L_n");
        }
        digits.remove_prefix(2);
    }
    // Emptiness is tested first because front() needs a character. Refusing a leading zero rules
    // out level 0 and gives each level a single spelling, so "L_7" and "L_07" cannot both claim
    // level 7. Three digits at most also keep the sum below far from overflow.
    if (digits.empty() || digits.size() > 3 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        Malformed(where,
                  prefixed ? "not a level key L_n with n in 1..999" : "not a level number 1..999");
    }
    int number = 0;
    for (char c : digits) {
        // For "42" the number goes from 0 to 4, then to 4 * 10 + 2 = 42.
        number = number * 10 + (c - '0');
    }
    if (number > kLastLevel) {
        Malformed(where, "level number above 999");
    }
    return number;
}

// Everything is required here, since the result describes a whole profile. The save stamp is not
// among the known keys, so a client that sends one is refused; the stamp comes from the server's
// clock.
ProfileRecord ReadAddNewProfileArgument(const json& data) {
    RequireObject(data, "data");
    RejectUnknownKeys(data, {"userData", "profileData", "levelsData"}, "data");
    ProfileRecord record;

    const json& user = ObjectAt(data, "userData", "data");
    RejectUnknownKeys(user, {"language", "maxLevel"}, "userData");
    record.language =
        StringOf(Required(user, "language", "userData"), kMaxLanguageText, "userData.language");
    record.maxLevel = Int32Of(Required(user, "maxLevel", "userData"), "userData.maxLevel");

    const json& profile = ObjectAt(data, "profileData", "data");
    RejectUnknownKeys(profile,
                      {"coins", "mana", "powerup1", "powerup2", "powerup3", "powerup4", "powerup5",
                       "removeAds", "monster", "daylyRewardState", "missionState"},
                      "profileData");
    record.coins = Int32Of(Required(profile, "coins", "profileData"), "profileData.coins");
    record.mana = Int32Of(Required(profile, "mana", "profileData"), "profileData.mana");
    for (int k = 0; k < 5; ++k) {
        const std::string where = std::string("profileData.") + kPowerupKeys[k];
        record.powerups[k] = Int32Of(Required(profile, kPowerupKeys[k], "profileData"), where);
    }
    record.removeAds =
        BoolOf(Required(profile, "removeAds", "profileData"), "profileData.removeAds");
    record.monster = Int32Of(Required(profile, "monster", "profileData"), "profileData.monster");
    record.daylyRewardState = StringOf(Required(profile, "daylyRewardState", "profileData"),
                                       kMaxStateText, "profileData.daylyRewardState");
    record.missionState = ReadMissionState(Required(profile, "missionState", "profileData"),
                                           "profileData.missionState");

    const json& levels = ObjectAt(data, "levelsData", "data");
    for (const auto& [key, value] : levels.items()) {
        // The keys of a JSON object are unique and each level has one spelling, so no entry
        // overwrites another.
        record.levels[ReadLevelKey(key, true)] = ReadLevel(value, "levelsData." + key);
    }
    return record;
}

// The three top-level parts must be present, though profileData and levelsData may be empty
// objects. Single profile fields may be left out.
ProfileUpdate ReadUpdateProfileArgument(const json& data) {
    RequireObject(data, "data");
    RejectUnknownKeys(data, {"profileData", "levelsData", "maxLevel"}, "data");
    ProfileUpdate update;

    const json& profile = ObjectAt(data, "profileData", "data");
    RejectUnknownKeys(profile,
                      {"coins", "mana", "powerup1", "powerup2", "powerup3", "powerup4", "powerup5",
                       "removeAds", "monster", "daylyRewardState", "missionState"},
                      "profileData");
    // A missing key leaves the field as ProfileUpdate initialised it. A key that is present must
    // hold a proper integer; null is refused, not treated as missing.
    const auto optionalInt = [&](const char* key, int32_t& into) {
        if (const auto found = profile.find(key); found != profile.end()) {
            into = Int32Of(*found, std::string("profileData.") + key);
        }
    };
    optionalInt("coins", update.coins);
    optionalInt("mana", update.mana);
    for (int k = 0; k < 5; ++k) {
        optionalInt(kPowerupKeys[k], update.powerups[k]);
    }
    // An integer here, where a whole profile has a boolean: true or false in an update is refused.
    optionalInt("removeAds", update.removeAds);
    optionalInt("monster", update.monster);
    // Assigned only when the key is present, so the update can tell a state that was not sent from
    // one that was.
    if (const auto found = profile.find("daylyRewardState"); found != profile.end()) {
        update.daylyRewardState = StringOf(*found, kMaxStateText, "profileData.daylyRewardState");
    }
    if (const auto found = profile.find("missionState"); found != profile.end()) {
        update.missionState = ReadMissionState(*found, "profileData.missionState");
    }

    const json& levels = ObjectAt(data, "levelsData", "data");
    // The keys come sorted as text, so levels 2 and 10 are appended as 10, then 2. Code that uses
    // the list must not count on numeric order.
    for (const auto& [key, value] : levels.items()) {
        update.levels.emplace_back(ReadLevelKey(key, false), ReadLevel(value, "levelsData." + key));
    }
    // Sits at the top level in an update, but inside userData in a whole profile.
    update.maxLevel = Int32Of(Required(data, "maxLevel", "data"), "data.maxLevel");
    return update;
}

void ReadNoArgument(const json& data) {
    // Null is what the route passes when the body has no "data". An empty array is refused, as
    // only an empty object counts as nothing.
    if (data.is_null() || (data.is_object() && data.empty())) {
        return;
    }
    Malformed("data", "this function takes no argument");
}

// The record itself is not changed: a stored sum of 3000000000 coins goes out as 2147483647 while
// the storage keeps the full value.
ordered_json WholeProfileData(const ProfileRecord& record) {
    ordered_json out;
    out["coins"] = HeldToInt32(record.coins);
    out["mana"] = HeldToInt32(record.mana);
    for (int k = 0; k < 5; ++k) {
        out[kPowerupKeys[k]] = HeldToInt32(record.powerups[k]);
    }
    out["removeAds"] = record.removeAds;
    out["monster"] = record.monster;
    out["daylyRewardState"] = record.daylyRewardState;
    out["missionState"] = ordered_json::object();
    // Stored in the order it was read; copy it key by key to keep that order on the wire.
    for (const char* key : {"missionType", "missionId", "missionRewardsSets", "missionTresholds",
                            "actMissionValue", "missionEndTimestamp", "missionSuccess"}) {
        // A key the record lacks is skipped, so a record without mission data sends the empty
        // object set above, not null.
        if (const auto found = record.missionState.find(key); found != record.missionState.end()) {
            out["missionState"][key] = *found;
        }
    }
    return out;
}

ordered_json WholeLevelsData(const ProfileRecord& record) {
    // Starts as an object, because a default JSON value is null and a profile without levels must
    // still send {}.
    ordered_json out = ordered_json::object();
    for (const auto& [number, level] : record.levels) {
        ordered_json entry;
        entry["PS"] = level.passed;
        entry["AT"] = level.attempts;
        entry["BS"] = level.bestScore;
        entry["ST"] = level.stars;
        // The same prefixed form that AddNewProfile reads, so a downloaded key such as "L_12" can
        // be sent back as it is.
        out["L_" + std::to_string(number)] = std::move(entry);
    }
    return out;
}

}  // namespace server
