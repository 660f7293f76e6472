/*
 * Turns a mission snapshot into the server's dictionary and checks such a dictionary on its way
 * back. Of takes the snapshot from the profile, and Write lays it out under the same keys that
 * Read looks up. Read first takes all seven values through the lenient readers, then tests ranges
 * and lists, and gives up at the first failure, so its caller gets a whole mission or none.
 */
#include "app/sync/MissionStateDictionary.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/Profile.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/DecimalText.h"
#include "common/Enums.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "meta/MissionsManager.h"

namespace {

// The comma goes in only once something has been written, so {4, 5, 6} becomes "4,5,6" and an
// empty list an empty text.
std::string Joined(const std::vector<int32_t>& values) {
    std::string text;
    for (const int32_t v : values) {
        text += (text.empty() ? "" : ",") + std::to_string(v);
    }
    return text;
}

// Exactly three whole numbers separated by ",".
std::optional<std::array<int32_t, 3>> ThreeNumbers(std::string_view text) {
    std::array<int32_t, 3> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        const size_t comma = text.find(',');
        const bool last = i + 1 == numbers.size();
        // A comma must follow the first two numbers and be absent after the third: "1,2" fails at
        // i = 1 and "1,2,3,4" at i = 2.
        if (last != (comma == std::string_view::npos)) {
            return std::nullopt;
        }
        // For the last number `comma` is npos, and substr then takes the rest of the text.
        const std::optional<int32_t> number = DecimalText::ToInt(text.substr(0, comma));
        if (!number) {
            return std::nullopt;
        }
        numbers[i] = *number;
        text = last ? std::string_view() : text.substr(comma + 1);
    }
    return numbers;
}

// Relies on these two being the lowest and highest kinds; a kind added outside them would be
// refused until the bounds move.
bool IsMissionType(int32_t value) {
    return value >= static_cast<int32_t>(MISSION_TYPE::PASS_LEVELS) &&
           value <= static_cast<int32_t>(MISSION_TYPE::COLLECT_ORANGE_GEMS);
}

}  // namespace

nlohmann::json MissionStateDictionary::Write(const MissionState& state) {
    return {{"missionType", state.missionType},
            {"missionId", state.missionId},
            {"missionRewardsSets", Joined(state.missionRewardsSets)},
            {"missionTresholds", Joined(state.missionTresholds)},
            {"actMissionValue", state.actMissionValue},
            {"missionEndTimestamp", state.missionEndTimestamp},
            {"missionSuccess", state.missionSuccess}};
}

MissionState MissionStateDictionary::Of(const Profile& profile) {
    // The same arithmetic as in TransactionsQueue::MissionStateEvent, so one end time gives one
    // number either way: 1234.9 ms after the epoch becomes 1234.
    const int64_t sinceEpoch =
        profile.missionEndTimestamp.Ticks() - engine::DateTime::kUnixEpochTicks;
    return MissionState{
        profile.missionType,
        profile.missionId,
        {profile.missionRewardsSets.begin(), profile.missionRewardsSets.end()},
        {profile.missionTresholds.begin(), profile.missionTresholds.end()},
        profile.actMissionValue,
        std::max<int64_t>(0, sinceEpoch / engine::TimeSpan::kTicksPerMillisecond),
        profile.missionSuccess,
    };
}

std::optional<MissionStateDictionary::Valid> MissionStateDictionary::Read(
    const nlohmann::json& missionState) {
    using DM = DatabaseManager;
    const std::optional<int32_t> type = DM::DictionaryObjectToInt(missionState, "missionType");
    const std::optional<int32_t> id = DM::DictionaryObjectToInt(missionState, "missionId");
    const std::optional<int32_t> value = DM::DictionaryObjectToInt(missionState, "actMissionValue");
    const std::optional<bool> success = DM::DictionaryObjectToBool(missionState, "missionSuccess");
    const std::optional<int64_t> end =
        DM::DictionaryObjectToLong(missionState, "missionEndTimestamp");
    const std::optional<std::string> sets =
        DM::DictionaryObjectToString(missionState, "missionRewardsSets");
    const std::optional<std::string> tresholds =
        DM::DictionaryObjectToString(missionState, "missionTresholds");
    // These test whether a value was read, not what it is, so a mission with missionSuccess false
    // passes.
    if (!type || !id || !value || !success || !end || !sets || !tresholds) {
        return std::nullopt;
    }
    if (!IsMissionType(*type) || *id <= 0 || *value < 0 || *end < 0) {
        return std::nullopt;
    }
    const std::optional<std::array<int32_t, 3>> rewardSets = ThreeNumbers(*sets);
    if (!rewardSets || !std::all_of(rewardSets->begin(), rewardSets->end(), [](int32_t set) {
            return MissionsManager::RewardSetExist(set);
        })) {
        return std::nullopt;
    }
    const std::optional<std::array<int32_t, 3>> steps = ThreeNumbers(*tresholds);
    // Equal steps are allowed: {5, 5, 10} passes and {5, 4, 10} doesn't. With {5, 10, 20} a
    // progress of 20 is accepted and 21 is not.
    if (!steps || (*steps)[0] < 1 || (*steps)[0] > (*steps)[1] || (*steps)[1] > (*steps)[2] ||
        *value > (*steps)[2]) {
        return std::nullopt;
    }
    return Valid{*type, *id, *rewardSets, *steps, *value, *end, *success};
}
