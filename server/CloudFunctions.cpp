/*
 * Carries out the profile calls of one signed-in account. Call picks the branch by name; a read
 * passes the stored profile, or its absence, straight to a reply builder. A write parses its
 * argument into a typed value, hands the storage a change function that is given the current
 * profile and returns the new one, then logs one line and builds the reply from what was stored.
 */
#include "server/CloudFunctions.h"

#include <sstream>
#include <utility>

#include "server/FunctionError.h"
#include "server/ProfilePayloads.h"
#include "server/ProfileRules.h"

namespace server {

CloudFunctions::CloudFunctions(ServerStorage& storage, MillisClock clock, ServerLog& log)
    : storage_(storage), clock_(std::move(clock)), log_(log) {}

// HttpRoutes asks this before it looks at the token. The names must match the branches of Call:
// one added only there is refused at the route, one added only here reaches the throw at the end
// of Call.
bool CloudFunctions::IsFunction(std::string_view name) {
    return name == "IsValidProfile" || name == "AddNewProfile" || name == "UpdateProfile" ||
           name == "DownloadProfile";
}

nlohmann::ordered_json CloudFunctions::Call(std::string_view name, const Account& caller,
                                            const nlohmann::json& data) {
    if (name == "IsValidProfile") {
        ReadNoArgument(data);
        return IsValidProfileReply(storage_.ReadProfile(caller.userId));
    }
    if (name == "AddNewProfile") {
        return AddNewProfile(caller, data);
    }
    if (name == "UpdateProfile") {
        return UpdateProfile(caller, data);
    }
    if (name == "DownloadProfile") {
        ReadNoArgument(data);
        return DownloadProfileReply(storage_.ReadProfile(caller.userId));
    }
    throw FunctionError(FailureKind::NotFound, "no function " + std::string(name));
}

nlohmann::ordered_json CloudFunctions::AddNewProfile(const Account& caller,
                                                     const nlohmann::json& data) {
    ProfileRecord record = ReadAddNewProfileArgument(data);
    const StoredProfile stored =
        storage_.WriteProfile(caller.userId, [&](const std::optional<StoredProfile>& current) {
            // The clock is read inside the change, so the time is taken when the storage runs it,
            // not when the call came in.
            return ReplaceProfile(current, record, clock_());
        });
    std::ostringstream line;
    line << "stored AddNewProfile user=" << caller.userId
         << " saveTimestamp=" << stored.saveTimestamp << " coins=" << record.coins
         << " mana=" << record.mana;
    // The index counts from 0 and the payload's keys from 1: powerups[0] is logged as powerup1.
    for (size_t k = 0; k < record.powerups.size(); ++k) {
        line << " powerup" << k + 1 << '=' << record.powerups[k];
    }
    line << " removeAds=" << (record.removeAds ? "true" : "false") << " monster=" << record.monster
         << " levels=" << record.levels.size();
    log_.Line(line.str());
    return SaveTimestampReply(stored);
}

nlohmann::ordered_json CloudFunctions::UpdateProfile(const Account& caller,
                                                     const nlohmann::json& data) {
    const ProfileUpdate update = ReadUpdateProfileArgument(data);
    // Filled in by the change below, because only there is the profile from before the write at
    // hand; 0 stands for no profile.
    int64_t previous = 0;
    const StoredProfile stored =
        storage_.WriteProfile(caller.userId, [&](const std::optional<StoredProfile>& current) {
            previous = current ? current->saveTimestamp : 0;
            return ApplyUpdate(current, update, clock_());
        });
    // The deltas as stored, one key each: a harness that lost a reply finds here whether the
    // update reached the record.
    std::ostringstream line;
    line << "stored UpdateProfile user=" << caller.userId
         << " saveTimestamp=" << stored.saveTimestamp << " coins=" << update.coins
         << " mana=" << update.mana;
    for (size_t k = 0; k < update.powerups.size(); ++k) {
        line << " powerup" << k + 1 << '=' << update.powerups[k];
    }
    line << " removeAds=" << update.removeAds << " monster=" << update.monster << " levels=";
    // Levels 3 and 12 are logged as levels=3,12; an update without levels leaves nothing after the
    // equals sign.
    for (size_t i = 0; i < update.levels.size(); ++i) {
        line << (i ? "," : "") << update.levels[i].first;
    }
    line << " daylyRewardState=" << (update.daylyRewardState ? "sent" : "none")
         << " missionState=" << (update.missionState ? "sent" : "none");
    log_.Line(line.str());
    return UpdateProfileReply(stored, previous);
}

}  // namespace server
