/*
 * Keeps one profile record per user id in memory and answers the profile functions from it. Handle
 * picks the function; the two that write read their argument into a separate Record through a
 * Reader, and store it only if no fault was found, so a refused call changes nothing. Counters are
 * kept as wide sums and held to 32 bits only on download. Each stored save gets a timestamp above
 * the one before it.
 */
#include "services/backend/FakeProfileServer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

namespace services::backend {

namespace {

using nlohmann::json;

// The keys that an update adds to and a download lists. AddNewProfile names them again among its
// required keys and NewProfileData gives them values, so a new counter has to go into all three
// places.
constexpr std::array<const char*, 7> kCounters{"coins",    "mana",     "powerup1", "powerup2",
                                               "powerup3", "powerup4", "powerup5"};
constexpr std::array<const char*, 7> kMissionKeys{
    "missionType",     "missionId",           "missionRewardsSets", "missionTresholds",
    "actMissionValue", "missionEndTimestamp", "missionSuccess"};
constexpr int kMaxLevel = 999;
// Compared with std::string::size(), so it is a limit in bytes, not characters.
constexpr size_t kMaxStateText = 128;

bool IsCounter(std::string_view key) {
    return std::find(kCounters.begin(), kCounters.end(), key) != kCounters.end();
}

// Only true integers pass: 7.0 is a floating-point value in JSON and is refused, as are texts and
// booleans.
std::optional<int64_t> IntegerOf(const json& value, int64_t low, int64_t high) {
    // Parsed non-negative integers are held as unsigned, and one above the signed maximum would
    // turn negative if read as int64_t, so it is compared unsigned first. For the 32-bit range
    // 4294967295 is refused here. `low` is not tested in this branch, which is right only while
    // callers pass a `low` of zero or less.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(high)) {
            return std::nullopt;
        }
        return static_cast<int64_t>(v);
    }
    if (!value.is_number_integer()) {
        return std::nullopt;
    }
    const int64_t v = value.get<int64_t>();
    if (v < low || v > high) {
        return std::nullopt;
    }
    return v;
}

std::optional<int64_t> Int32Of(const json& value) {
    return IntegerOf(value, std::numeric_limits<int32_t>::min(),
                     std::numeric_limits<int32_t>::max());
}

std::optional<int64_t> Int64Of(const json& value) {
    return IntegerOf(value, std::numeric_limits<int64_t>::min(),
                     std::numeric_limits<int64_t>::max());
}

// Clamps instead of wrapping: a sum of 2147483650 goes out as 2147483647.
int32_t HeldToInt32(int64_t sum) {
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Checks and reads one argument; the first fault found is kept in `error`.
class Reader {
public:
    bool ok() const { return error.empty(); }
    // Returns false in every case, so a check can be written as `condition || Fail(...)`. Later
    // faults are ignored, which lets callers go on checking and still report the first one.
    bool Fail(std::string why) {
        if (error.empty()) {
            error = "INVALID_ARGUMENT: " + std::move(why);
        }
        return false;
    }
    bool Object(const json& value, const std::string& where) {
        return value.is_object() || Fail(where + ": not an object");
    }
    // An empty result means the fault is already recorded; callers need only stop.
    std::optional<int64_t> Int32(const json& value, const std::string& where) {
        std::optional<int64_t> v = Int32Of(value);
        if (!v) {
            Fail(where + ": not a 32-bit integer");
        }
        return v;
    }
    bool MissionState(const json& value, const std::string& where) {
        if (!Object(value, where)) {
            return false;
        }
        // This loop refuses extra keys and the next one missing keys, so together they demand
        // exactly the set in kMissionKeys.
        for (const auto& [key, item] : value.items()) {
            if (std::find(kMissionKeys.begin(), kMissionKeys.end(), key) == kMissionKeys.end()) {
                return Fail(where + "." + key + ": not a key of the mission state");
            }
        }
        for (const char* key : kMissionKeys) {
            const std::string at = where + "." + key;
            if (!value.contains(key)) {
                return Fail(at + ": missing");
            }
            const json& item = value.at(key);
            // As a string_view the name is compared by its text; comparing the const char* itself
            // with a literal would compare addresses.
            const std::string_view name = key;
            if (name == "missionRewardsSets" || name == "missionTresholds") {
                if (!item.is_string()) {
                    return Fail(at + ": not a string");
                }
            } else if (name == "missionSuccess") {
                if (!item.is_boolean()) {
                    return Fail(at + ": not a boolean");
                }
            } else if (name == "missionEndTimestamp") {
                // The end time alone may use 64 bits. The number keys that fall to the last branch
                // must fit in 32.
                if (!Int64Of(item)) {
                    return Fail(at + ": not a 64-bit integer");
                }
            } else if (!Int32(item, at)) {
                return false;
            }
        }
        return true;
    }

    // "daylyRewardState" (a short text) or "missionState" (a mission's dictionary), each sent
    // replacing the one kept.
    void Snapshot(const std::string& key, const json& value, const std::string& where,
                  std::string& daylyRewardState, json& missionState) {
        if (key == "daylyRewardState") {
            if (value.is_string() && value.get<std::string>().size() <= kMaxStateText) {
                daylyRewardState = value.get<std::string>();
            } else {
                Fail(where + ": not a short string");
            }
        } else if (MissionState(value, where)) {
            // Assigned only after the whole dictionary passed, and replaced rather than merged.
            missionState = value;
        }
    }

    std::string error;
};

bool IsSnapshot(std::string_view key) {
    return key == "daylyRewardState" || key == "missionState";
}

// A level key: "L_n" in the whole forms, the bare "n" in an update; n in 1..999 written
// plainly.
std::optional<int> LevelNumberOf(std::string_view key, bool whole) {
    if (whole) {
        if (!key.starts_with("L_")) {
            return std::nullopt;
        }
        key.remove_prefix(2);
    }
    // Refusing a leading zero gives each level one spelling. Otherwise "L_1" and "L_01" would both
    // mean level 1, and one would silently overwrite the other in ReadLevels.
    if (key.empty() || key.front() == '0') {
        return std::nullopt;
    }
    int n = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    // from_chars stops at the first character it cannot use, so the end is compared to refuse
    // "12a". "-5" does parse and falls to the lower bound, "1000" to the upper one, and a number
    // too big for int sets ec.
    if (ec != std::errc() || end != key.data() + key.size() || n < 1 || n > kMaxLevel) {
        return std::nullopt;
    }
    return n;
}

// Gives all levels or none: the first bad key or value ends the reading, with the reason left in
// `reader`. An empty object is valid and gives an empty map.
template <class Level>
std::optional<std::map<int, Level>> ReadLevels(Reader& reader, const json& levels, bool whole) {
    if (!reader.Object(levels, "levelsData")) {
        return std::nullopt;
    }
    std::map<int, Level> read;
    for (const auto& [key, value] : levels.items()) {
        const std::string where = "levelsData." + key;
        const std::optional<int> n = LevelNumberOf(key, whole);
        if (!n) {
            reader.Fail(where + ": not a level key");
            return std::nullopt;
        }
        // Four entries with PS among them, and AT, BS and ST demanded below, leave no room for
        // another key: {PS, AT, BS, XX} passes here and fails later as ST missing. For a value
        // that is no object, Object has already recorded its fault and the second Fail changes
        // nothing.
        if (!reader.Object(value, where) || value.size() != 4 || !value.contains("PS") ||
            !value.at("PS").is_boolean()) {
            reader.Fail(where + ": not {PS, AT, BS, ST}");
            return std::nullopt;
        }
        Level level;
        level.passed = value.at("PS").template get<bool>();
        // Pairs each key with the member it fills, so one loop checks and stores all three
        // numbers.
        const std::array<std::pair<const char*, int64_t Level::*>, 3> fields{
            {{"AT", &Level::attempts}, {"BS", &Level::bestScore}, {"ST", &Level::stars}}};
        for (const auto& [field, member] : fields) {
            if (!value.contains(field)) {
                reader.Fail(where + "." + field + ": missing");
                return std::nullopt;
            }
            const std::optional<int64_t> v = reader.Int32(value.at(field), where + "." + field);
            if (!v) {
                return std::nullopt;
            }
            level.*member = *v;
        }
        read[*n] = level;
    }
    return read;
}

}  // namespace

FakeProfileServer::Answer FakeProfileServer::Handle(const std::string& name, const json& data,
                                                    const std::string& userId) {
    if (name == "IsValidProfile") {
        // `data` is not looked at, here or for DownloadProfile. A user without a profile is a
        // successful answer with false and timestamp 0, not an error.
        const auto found = records_.find(userId);
        const bool valid = found != records_.end();
        return {
            true,
            {{"isValidProfile", valid}, {"saveTimestamp", valid ? found->second.saveTimestamp : 0}},
            {}};
    }
    if (name == "AddNewProfile") {
        return AddNewProfile(data, userId);
    }
    if (name == "UpdateProfile") {
        return UpdateProfile(data, userId);
    }
    if (name == "DownloadProfile") {
        const auto found = records_.find(userId);
        if (found == records_.end()) {
            return {false, {}, "NOT_FOUND: no profile"};
        }
        return {true, DownloadOf(found->second), {}};
    }
    return {false, {}, "NOT_FOUND: no function " + name};
}

// Creates or wholly replaces the user's record. Each part is read only while no fault is known,
// since later steps rely on the shapes checked earlier.
FakeProfileServer::Answer FakeProfileServer::AddNewProfile(const json& data,
                                                           const std::string& userId) {
    Reader reader;
    Record record;
    // Has to return at once: the value() calls below throw on JSON that is not an object.
    if (!reader.Object(data, "data")) {
        return {false, {}, reader.error};
    }
    for (const auto& [key, value] : data.items()) {
        if (key != "userData" && key != "profileData" && key != "levelsData") {
            reader.Fail(key + ": not a key of AddNewProfile");
        }
    }
    // A missing key becomes null, which Object refuses, so a missing part and one of the wrong
    // type give the same error.
    const json user = data.value("userData", json());
    if (reader.Object(user, "userData") &&
        (user.size() != 2 || !user.contains("language") || !user.at("language").is_string() ||
         !user.contains("maxLevel"))) {
        reader.Fail("userData: not {language, maxLevel}");
    }
    // at() throws on a missing key, so "maxLevel" is read only after the shape check passed. The
    // language is checked but not kept.
    if (reader.ok()) {
        if (const std::optional<int64_t> max =
                reader.Int32(user.at("maxLevel"), "userData.maxLevel")) {
            record.maxLevel = *max;
        }
    }
    const json profile = data.value("profileData", json());
    if (reader.ok() && reader.Object(profile, "profileData")) {
        for (const auto& [key, value] : profile.items()) {
            const std::string where = "profileData." + key;
            // Here the numbers are absolute starting values, while UpdateProfile takes the
            // counters as deltas.
            if (IsCounter(key) || key == "monster") {
                if (const std::optional<int64_t> v = reader.Int32(value, where)) {
                    (key == "monster" ? record.monster : record.sums[key]) = *v;
                }
            } else if (key == "removeAds") {
                if (value.is_boolean()) {
                    record.removeAds = value.get<bool>();
                } else {
                    reader.Fail(where + ": not a boolean");
                }
            } else if (IsSnapshot(key)) {
                reader.Snapshot(key, value, where, record.daylyRewardState, record.missionState);
            } else {
                reader.Fail(where + ": not a key of the profile");
            }
        }
        // The loop above refused unknown keys; this one demands every known key, so a new profile
        // has to be complete.
        for (const char* key :
             {"coins", "mana", "powerup1", "powerup2", "powerup3", "powerup4", "powerup5",
              "removeAds", "monster", "daylyRewardState", "missionState"}) {
            if (!profile.contains(key)) {
                reader.Fail(std::string("profileData.") + key + ": missing");
            }
        }
    }
    // `true` asks for keys of the form "L_12". A missing "levelsData" is refused, an empty one is
    // accepted.
    if (reader.ok()) {
        if (auto levels = ReadLevels<Level>(reader, data.value("levelsData", json()), true)) {
            record.levels = std::move(*levels);
        }
    }
    if (!reader.ok()) {
        return {false, {}, reader.error};
    }
    const auto found = records_.find(userId);
    // Replacing a profile continues from its old timestamp instead of starting over: after 7, with
    // no clock set, the new record gets 8.
    record.saveTimestamp = NextStamp(found == records_.end() ? 0 : found->second.saveTimestamp);
    records_[userId] = record;
    return {true, {{"saveTimestamp", record.saveTimestamp}}, {}};
}

FakeProfileServer::Answer FakeProfileServer::UpdateProfile(const json& data,
                                                           const std::string& userId) {
    Reader reader;
    // Looked up before the argument is checked, so a user without a profile gets NOT_FOUND even
    // for a malformed argument.
    const auto found = records_.find(userId);
    if (found == records_.end()) {
        return {false, {}, "NOT_FOUND: no profile"};
    }
    // A copy: the loops below change it while they are still finding faults, and the stored record
    // must not show half an update.
    Record record = found->second;
    if (!reader.Object(data, "data")) {
        return {false, {}, reader.error};
    }
    for (const auto& [key, value] : data.items()) {
        if (key != "profileData" && key != "levelsData" && key != "maxLevel") {
            reader.Fail(key + ": not a key of UpdateProfile");
        }
    }
    // The only top-level number, and required even when nothing else changed. It can only rise; a
    // lower value is accepted and has no effect.
    if (!data.contains("maxLevel")) {
        reader.Fail("maxLevel: missing");
    } else if (const std::optional<int64_t> max = reader.Int32(data.at("maxLevel"), "maxLevel")) {
        record.maxLevel = std::max(record.maxLevel, *max);
    }
    const json profile = data.value("profileData", json());
    if (reader.ok() && reader.Object(profile, "profileData")) {
        for (const auto& [key, value] : profile.items()) {
            const std::string where = "profileData." + key;
            if (IsCounter(key)) {
                if (const std::optional<int64_t> v = reader.Int32(value, where)) {
                    // Added, not replaced, so the same update handled twice counts twice: 100 with
                    // a delta of -30 becomes 70, then 40. The total is not limited here, so later
                    // deltas work from the true sum and not from the 32-bit value a download
                    // shows.
                    record.sums[key] += *v;
                }
            } else if (key == "removeAds") {
                // Sent as a number in an update but as a boolean in a new profile. It only
                // switches on: 0 or a negative number is valid and leaves the flag as it was.
                if (const std::optional<int64_t> v = reader.Int32(value, where); v && *v > 0) {
                    record.removeAds = true;
                }
            } else if (key == "monster") {
                if (const std::optional<int64_t> v = reader.Int32(value, where)) {
                    // Keeps the higher value, so an older or repeated update does no harm.
                    record.monster = std::max(record.monster, *v);
                }
            } else if (IsSnapshot(key)) {
                reader.Snapshot(key, value, where, record.daylyRewardState, record.missionState);
            } else {
                reader.Fail(where + ": not a key of the profile");
            }
        }
    }
    if (reader.ok()) {
        // `false` asks for bare keys, "12" and not "L_12".
        if (auto levels = ReadLevels<Level>(reader, data.value("levelsData", json()), false)) {
            for (const auto& [n, sent] : *levels) {
                // Creates the level at its first update. Each field then keeps the better value by
                // itself, so sending twice changes nothing more: attempts 2, score 500 merged with
                // attempts 3, score 400 gives 3 and 500.
                Level& stored = record.levels[n];
                stored.passed = stored.passed || sent.passed;
                stored.attempts = std::max(stored.attempts, sent.attempts);
                stored.bestScore = std::max(stored.bestScore, sent.bestScore);
                stored.stars = std::max(stored.stars, sent.stars);
            }
        }
    }
    if (!reader.ok()) {
        return {false, {}, reader.error};
    }
    // Taken before the new stamp overwrites it, as the reply carries both: the stamp this update
    // built on and the one it made.
    const int64_t previous = record.saveTimestamp;
    record.saveTimestamp = NextStamp(record.saveTimestamp);
    found->second = record;
    return {
        true, {{"saveTimestamp", record.saveTimestamp}, {"previousSaveTimestamp", previous}}, {}};
}

// Strictly above `previous` even when the clock stands still or runs back: after 1000, a clock at
// 990 gives 1001 and one at 1500 gives 1500. Without a clock, saves count 1, 2, 3. No record is
// stamped 0, which leaves 0 free to mean "no profile".
int64_t FakeProfileServer::NextStamp(int64_t previous) const {
    return std::max(previous + 1, clock_ ? clock_() : 0);
}

json FakeProfileServer::DownloadOf(const Record& record) {
    json profile = json::object();
    for (const char* counter : kCounters) {
        const auto sum = record.sums.find(counter);
        // A counter without a sum goes out as 0, so the reply lists every counter.
        profile[counter] = HeldToInt32(sum == record.sums.end() ? 0 : sum->second);
    }
    profile["removeAds"] = record.removeAds;
    profile["monster"] = HeldToInt32(record.monster);
    profile["daylyRewardState"] = record.daylyRewardState;
    // A null state goes out as an empty object, so the value is a dictionary in either case.
    profile["missionState"] = record.missionState.is_null() ? json::object() : record.missionState;
    json levels = json::object();
    for (const auto& [n, level] : record.levels) {
        // The "L_" form and the four keys are those AddNewProfile reads, so downloaded levels can
        // be given back to PutProfile.
        levels["L_" + std::to_string(n)] = {{"PS", level.passed},
                                            {"AT", HeldToInt32(level.attempts)},
                                            {"BS", HeldToInt32(level.bestScore)},
                                            {"ST", HeldToInt32(level.stars)}};
    }
    return {{"saveTimestamp", record.saveTimestamp},
            {"profileData", std::move(profile)},
            {"levelsData", std::move(levels)}};
}

bool FakeProfileServer::HasProfile(const std::string& userId) const {
    return records_.contains(userId);
}

int64_t FakeProfileServer::SaveTimestamp(const std::string& userId) const {
    const auto found = records_.find(userId);
    return found == records_.end() ? 0 : found->second.saveTimestamp;
}

// Null for an unknown user, where the function called through Handle gives an error.
json FakeProfileServer::Download(const std::string& userId) const {
    const auto found = records_.find(userId);
    return found == records_.end() ? json() : DownloadOf(found->second);
}

// The full sum without the 32-bit limit, so it can differ from the downloaded value. Only counters
// are kept in sums; "monster" gives 0 here, as an unknown user does.
int64_t FakeProfileServer::Sum(const std::string& userId, const std::string& counter) const {
    const auto found = records_.find(userId);
    if (found == records_.end()) {
        return 0;
    }
    const auto sum = found->second.sums.find(counter);
    return sum == found->second.sums.end() ? 0 : sum->second;
}

FakeProfileServer::Answer FakeProfileServer::PutProfile(const std::string& userId,
                                                        const json& profileData,
                                                        const json& levelsData) {
    // Goes through the same checks as a client's call, so the result must be looked at: a
    // malformed profile is refused and the old record stays. Null levels mean none, and maxLevel
    // starts at 0 again.
    return AddNewProfile({{"userData", {{"language", "English"}, {"maxLevel", 0}}},
                          {"profileData", profileData},
                          {"levelsData", levelsData.is_null() ? json::object() : levelsData}},
                         userId);
}

void FakeProfileServer::RemoveProfile(const std::string& userId) {
    records_.erase(userId);
}

// A complete profile that AddNewProfile accepts as it stands. It is built anew for each call, so a
// caller may change its copy freely; a key made mandatory there has to be added here too.
json FakeProfileServer::NewProfileData() {
    return {{"coins", 100},
            {"mana", 200},
            {"powerup1", 3},
            {"powerup2", 3},
            {"powerup3", 3},
            {"powerup4", 2},
            {"powerup5", 2},
            {"removeAds", false},
            {"monster", 0},
            {"daylyRewardState", "1|0|0|0"},
            {"missionState",
             {{"missionType", 0},
              {"missionId", 0},
              {"missionRewardsSets", "1,2,3"},
              {"missionTresholds", "1,2,3"},
              {"actMissionValue", 0},
              {"missionEndTimestamp", 0},
              {"missionSuccess", false}}}};
}

}  // namespace services::backend
