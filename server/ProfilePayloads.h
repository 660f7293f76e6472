#pragma once

#include <nlohmann/json.hpp>

#include "server/ProfileRecord.h"
#include "server/ProfileUpdate.h"

namespace server {

// The four functions' payload forms, read strictly and written whole. A reader throws
// FunctionError(InvalidArgument) naming the first key that is not what the form takes:
// a missing or unknown key, a value of another JSON type (a fraction is not an integer, 0 is
// not a boolean), an integer outside 32 bits, a level key that is not a level number 1..999 in
// its form.

// "AddNewProfile": {"userData", "profileData", "levelsData"}, the whole forms with "L_n" keys.
ProfileRecord ReadAddNewProfileArgument(const nlohmann::json& data);
// "UpdateProfile": {"profileData", "levelsData", "maxLevel"}, deltas and bare level numbers.
ProfileUpdate ReadUpdateProfileArgument(const nlohmann::json& data);
// "IsValidProfile" and "DownloadProfile" take nothing: null or an empty object.
void ReadNoArgument(const nlohmann::json& data);

// The whole "profileData" of a download, every key present, sums held to 32 bits.
nlohmann::ordered_json WholeProfileData(const ProfileRecord& record);
// The whole "levelsData" of a download: "L_n" in ascending n, {} when no level was reported.
nlohmann::ordered_json WholeLevelsData(const ProfileRecord& record);

// The level number of a key: "L_n" when `prefixed`, else the bare "n"; n in 1..999 written
// plainly (no sign, no leading zero). Throws FunctionError(InvalidArgument) for anything else.
int ReadLevelKey(const std::string& key, bool prefixed);

}  // namespace server
