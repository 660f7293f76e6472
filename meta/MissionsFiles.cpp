/*
 * Turns the two mission JSON texts into records, dropping a bad entry with a warning instead of
 * refusing the whole text. The reward sets have to be read first, because ReadMissions checks each
 * mission's set ids against the sets that ReadRewards kept. An entry goes through ReadSet or
 * ReadMission, which pull its fields out with a FieldReader and answer through a `why` string:
 * empty means usable, anything else is the reason that gets logged. Readable missions then pass
 * KeepIdRun, which looks at their ids together. Nothing is remembered between calls.
 */
#include "meta/MissionsFiles.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/Enums.h"
#include "common/RewardTypes.h"
#include "engine/platform/Log.h"

namespace {

using nlohmann::json;

constexpr std::string_view kMissionsName = "Missions/missions";
constexpr std::string_view kRewardsName = "Missions/rewards";

// The mission window and the indicator have room for this many rewards per threshold.
constexpr size_t kMaxRewardsPerSet = 6;

// Accepts only JSON integers that fit 32 bits; 3.0 is a float to the parser and is refused, as are
// strings and booleans. On false `out` is untouched, which is how a caller's default survives.
bool ToInt32(const json& value, int32_t& out) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // Has to come before the signed branch: the library's is_number_integer is also true for
    // unsigned values, and one above the int64 range would change its value when read as int64_t.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(kMax)) {
            return false;
        }
        out = static_cast<int32_t>(number);
        return true;
    }
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        if (number < kMin || number > kMax) {
            return false;
        }
        out = static_cast<int32_t>(number);
        return true;
    }
    return false;
}

// One entry's fields read by key, as the records hold them: a key that is not there keeps
// the default, a value of the wrong kind makes the entry unreadable and says why.
class FieldReader {
public:
    // Keeps a reference, so the JSON object must outlive the reader.
    explicit FieldReader(const json& object) : object_(object) {}

    void Int(const char* key, int32_t& out) {
        const json* value = Find(key);
        if (value != nullptr && !ToInt32(*value, out)) {
            Fail(std::string(key) + " is not a whole number");
        }
    }

    // Appends to `out` without clearing it, and a bad item in the middle leaves the earlier ones
    // there, so the contents mean something only while ok() holds.
    void Ints(const char* key, std::vector<int32_t>& out) {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_array()) {
            Fail(std::string(key) + " is not a list");
            return;
        }
        for (const json& item : *value) {
            int32_t number = 0;
            if (!ToInt32(item, number)) {
                Fail(std::string(key) + " holds something other than whole numbers");
                return;
            }
            out.push_back(number);
        }
    }

    // The list under `key`, or null (a missing key reads as an empty list).
    const json* List(const char* key) {
        const json* value = Find(key);
        if (value != nullptr && !value->is_array()) {
            Fail(std::string(key) + " is not a list");
            return nullptr;
        }
        return value;
    }

    // The first reason wins and later ones are dropped. An empty `why` changes nothing, so a
    // check's result can be passed in directly whether or not it found a problem.
    void Fail(std::string why) {
        if (why_.empty()) {
            why_ = std::move(why);
        }
    }
    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }

private:
    // After a failure every lookup answers null, the same as for a missing key, so the remaining
    // reads do nothing and callers can read all fields in a row and test ok() once at the end.
    const json* Find(const char* key) const {
        if (!ok()) {
            return nullptr;
        }
        const auto found = object_.find(key);
        return found == object_.end() ? nullptr : &*found;
    }

    const json& object_;
    std::string why_;
};

// The root object and its list of entries, or nothing (logged) when the text is not that.
const json* EntriesOf(const json& root, std::string_view file, const char* listKey) {
    // The parse calls below run with exceptions turned off, so broken text arrives here as a
    // discarded value instead of a throw.
    if (root.is_discarded()) {
        engine::Log::Error("MissionsManager: " + std::string(file) + " is not JSON");
        return nullptr;
    }
    const json* list = nullptr;
    if (root.is_object()) {
        const auto found = root.find(listKey);
        if (found != root.end() && found->is_array()) {
            list = &*found;
        }
    }
    if (list == nullptr) {
        engine::Log::Error("MissionsManager: " + std::string(file) + " has no \"" + listKey +
                           "\" list");
    }
    // Points into `root`, which the caller must keep alive while it walks the list.
    return list;
}

// A missing version, or one that is not a 32-bit whole number, reads as 0 and does not stop the
// load.
int32_t VersionOf(const json& root) {
    int32_t version = 0;
    if (const auto found = root.find("version"); found != root.end()) {
        ToInt32(*found, version);
    }
    return version;
}

// `position` counts from 1 in file order, so an entry can be found even when its id was never read
// and shows as 0.
void LogSkipped(std::string_view file, const char* what, size_t position, int32_t id,
                const std::string& why) {
    engine::Log::Warning("MissionsManager: " + std::string(file) + ": " + what + " " +
                         std::to_string(position) + " in the file (id " + std::to_string(id) +
                         ") skipped: " + why);
}

// Empty when the reward can be paid. A missing "type" or "value" arrives as the default 0 and is
// refused here, since types start at 1 and a value must be above 0.
std::string RewardProblem(const MissionRewardDefinition& reward) {
    if (reward.type < static_cast<int32_t>(MISSION_REWARD_TYPE::PWP_HAMMER) ||
        reward.type > static_cast<int32_t>(MISSION_REWARD_TYPE::UNLIMITED_LIVES)) {
        return "reward type " + std::to_string(reward.type) + " is no mission reward";
    }
    if (reward.value <= 0) {
        return "a reward of type " + std::to_string(reward.type) + " pays " +
               std::to_string(reward.value);
    }
    return {};
}

// The set as read, or why it cannot be paid.
MissionRewardsSet ReadSet(const json& entry, std::string& why) {
    MissionRewardsSet set;
    if (!entry.is_object()) {
        why = "it is not an object";
        return set;
    }
    FieldReader fields(entry);
    fields.Int("id", set.id);
    if (const json* rewards = fields.List("rewards")) {
        for (const json& item : *rewards) {
            if (!item.is_object()) {
                fields.Fail("a reward is not an object");
                break;
            }
            MissionRewardDefinition reward;
            FieldReader rewardFields(item);
            rewardFields.Int("type", reward.type);
            rewardFields.Int("value", reward.value);
            // Passes on either the read failure or the range problem; for a good reward this is an
            // empty string and the set stays ok. After a bad one the loop goes on, but the first
            // reason stands and the caller drops the whole set.
            fields.Fail(rewardFields.ok() ? RewardProblem(reward) : rewardFields.why());
            set.rewards.push_back(reward);
        }
    }
    // A missing "rewards" key ends up here as well, as 0 rewards. The ok() test only spares
    // building a message that Fail would ignore.
    if (fields.ok() && (set.rewards.empty() || set.rewards.size() > kMaxRewardsPerSet)) {
        fields.Fail("it holds " + std::to_string(set.rewards.size()) + " rewards, not 1 to " +
                    std::to_string(kMaxRewardsPerSet));
    }
    why = fields.why();
    return set;
}

bool HasSet(const RewardsSetsList& rewards, int32_t id) {
    for (const MissionRewardsSet& set : rewards.sets) {
        if (set.id == id) {
            return true;
        }
    }
    return false;
}

// The mission as read, or why the game cannot run it (the id run is checked afterwards).
MissionDeffinition ReadMission(const json& entry, const RewardsSetsList& rewards,
                               std::string& why) {
    MissionDeffinition mission;
    if (!entry.is_object()) {
        why = "it is not an object";
        return mission;
    }
    FieldReader fields(entry);
    // Read into vectors first, because the record's arrays are fixed at three: a list of two or
    // four numbers must be seen at its real length to be refused.
    std::vector<int32_t> tresholds;
    std::vector<int32_t> rewardsSets;
    fields.Int("id", mission.id);
    fields.Int("type", mission.type);
    fields.Ints("tresholds", tresholds);
    fields.Ints("rewardsSets", rewardsSets);
    fields.Int("time", mission.time);
    if (!fields.ok()) {
        why = fields.why();
        return mission;
    }
    // The order matters: both sizes are checked before tresholds[2] is read, so a short or missing
    // list never gets indexed.
    if (mission.type < static_cast<int32_t>(MISSION_TYPE::PASS_LEVELS) ||
        mission.type > static_cast<int32_t>(MISSION_TYPE::COLLECT_ORANGE_GEMS)) {
        why = "type " + std::to_string(mission.type) + " is no mission kind";
    } else if (tresholds.size() != mission.tresholds.size()) {
        why = "tresholds holds " + std::to_string(tresholds.size()) + " numbers, not 3";
    } else if (rewardsSets.size() != mission.rewardsSets.size()) {
        why = "rewardsSets holds " + std::to_string(rewardsSets.size()) + " numbers, not 3";
    } else if (tresholds[2] <= 0) {
        why = "its goal, the third threshold, is " + std::to_string(tresholds[2]);
    } else if (mission.time <= 0) {
        why = "it runs for " + std::to_string(mission.time) + " hours";
    } else {
        for (const int32_t setId : rewardsSets) {
            if (!HasSet(rewards, setId)) {
                why = "reward set " + std::to_string(setId) + " is not in " +
                      std::string(kRewardsName);
                break;
            }
        }
    }
    // The arrays are filled only for an accepted mission; a refused one goes back with its id,
    // which the skip message needs, and zeros in the arrays.
    if (why.empty()) {
        std::copy(tresholds.begin(), tresholds.end(), mission.tresholds.begin());
        std::copy(rewardsSets.begin(), rewardsSets.end(), mission.rewardsSets.begin());
    }
    return mission;
}

// Carries a mission's place in the file along, because KeepIdRun logs its skips after unreadable
// entries have already dropped out and the index no longer matches.
struct ReadEntry {
    size_t position = 0;
    MissionDeffinition mission;
};

// Keeps the missions whose ids run 1..N each once: the next mission is always the one with
// the next id, so a repeat would never run and an id past a gap would never be reached.
std::vector<MissionDeffinition> KeepIdRun(std::vector<ReadEntry> entries) {
    std::set<int32_t> ids;
    std::vector<ReadEntry> unique;
    for (ReadEntry& entry : entries) {
        if (!ids.insert(entry.mission.id).second) {
            LogSkipped(kMissionsName, "mission", entry.position, entry.mission.id,
                       "an earlier mission has its id");
            continue;
        }
        unique.push_back(std::move(entry));
    }
    // Finds the end of the unbroken run from 1. Ids 1, 2, 2, 4 give the set {1, 2, 4}, so `last`
    // stops at 2: the second 2 was dropped above and 4 is dropped below. Without an id 1 it stays
    // 0 and no mission is kept. A mission skipped earlier as unreadable leaves a gap too, and
    // takes every later id with it.
    int32_t last = 0;
    while (ids.contains(last + 1)) {
        ++last;
    }
    std::vector<MissionDeffinition> run;
    for (ReadEntry& entry : unique) {
        const int32_t id = entry.mission.id;
        if (id < 1) {
            LogSkipped(kMissionsName, "mission", entry.position, id, "ids start at 1");
        } else if (id > last) {
            LogSkipped(kMissionsName, "mission", entry.position, id,
                       "no mission has id " + std::to_string(last + 1) +
                           ", so the rotation never reaches it");
        } else {
            run.push_back(std::move(entry.mission));
        }
    }
    // Still in file order, not sorted by id, so a mission has to be looked up by its id and not by
    // its index.
    return run;
}

}  // namespace

std::optional<RewardsSetsList> MissionsFiles::ReadRewards(std::string_view text) {
    const json root = json::parse(text, nullptr, false);
    const json* entries = EntriesOf(root, kRewardsName, "sets");
    if (entries == nullptr) {
        return std::nullopt;
    }
    RewardsSetsList list;
    list.version = VersionOf(root);
    size_t position = 0;
    for (const json& entry : *entries) {
        ++position;
        std::string why;
        MissionRewardsSet set = ReadSet(entry, why);
        // Compared with the kept sets only: a set skipped for another reason does not use up its
        // id, and a later good one may take it.
        if (why.empty() && HasSet(list, set.id)) {
            why = "an earlier set has its id";
        }
        if (!why.empty()) {
            LogSkipped(kRewardsName, "set", position, set.id, why);
            continue;
        }
        list.sets.push_back(std::move(set));
    }
    return list;
}

std::optional<MissionsList> MissionsFiles::ReadMissions(std::string_view text,
                                                        const RewardsSetsList& rewards) {
    const json root = json::parse(text, nullptr, false);
    const json* entries = EntriesOf(root, kMissionsName, "missions");
    if (entries == nullptr) {
        return std::nullopt;
    }
    std::vector<ReadEntry> readable;
    size_t position = 0;
    for (const json& entry : *entries) {
        ++position;
        std::string why;
        MissionDeffinition mission = ReadMission(entry, rewards, why);
        if (!why.empty()) {
            LogSkipped(kMissionsName, "mission", position, mission.id, why);
            continue;
        }
        readable.push_back({position, std::move(mission)});
    }
    // An empty or wholly refused list still gives a value, with no missions in it; nullopt is kept
    // for text whose list could not be found.
    MissionsList list;
    list.version = VersionOf(root);
    list.missions = KeepIdRun(std::move(readable));
    return list;
}
