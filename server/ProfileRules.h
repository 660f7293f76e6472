#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "server/ProfileRecord.h"
#include "server/ProfileUpdate.h"

namespace server {

// The four functions' rules on one user's record, free of HTTP and of any database: each
// takes what is stored (nothing, or a record with its stamp) and gives the reply or the record
// to store. The storage runs them inside the write's transaction, with `nowMs` read there.

// "IsValidProfile": {"isValidProfile": false, "saveTimestamp": 0} without a record.
nlohmann::ordered_json IsValidProfileReply(const std::optional<StoredProfile>& stored);

// "AddNewProfile": `record` replaces whatever is stored, under a new stamp.
StoredProfile ReplaceProfile(const std::optional<StoredProfile>& stored, ProfileRecord record,
                             int64_t nowMs);

// "UpdateProfile": deltas added in 64 bits, ad removal set by a positive delta and never
// cleared, the higher monster kept, each snapshot sent replacing the stored one, each level
// taking the higher value per field with passed or'ed, the highest maxLevel kept; under a new
// stamp. Throws FunctionError(NotFound) without a record.
StoredProfile ApplyUpdate(const std::optional<StoredProfile>& stored, const ProfileUpdate& update,
                          int64_t nowMs);

// "DownloadProfile": the stamp and the whole forms. Throws FunctionError(NotFound) without a
// record.
nlohmann::ordered_json DownloadProfileReply(const std::optional<StoredProfile>& stored);

// The reply of "AddNewProfile" and "UpdateProfile".
nlohmann::ordered_json SaveTimestampReply(const StoredProfile& stored);
// The reply of "UpdateProfile": the new stamp and, as "previousSaveTimestamp", the one the record
// had just before this update. A device that checked the stamp before it sent its deltas learns
// from it whether another device's change came in between, which it then has to download.
nlohmann::ordered_json UpdateProfileReply(const StoredProfile& stored,
                                          int64_t previousSaveTimestamp);

}  // namespace server
