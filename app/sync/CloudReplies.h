#pragma once

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/io/Result.h"

// The strict side of the cloud functions' replies: each must be a dictionary with the keys the
// sync reads, of exactly their types ("isValidProfile" a boolean, "saveTimestamp" a whole
// number that fits 64 bits, "profileData" and "levelsData" dictionaries). Nothing is converted:
// a reply that names its stamp "7" or 7.0 is not one the sync understands, and it says why.
struct CloudReplies {
    struct ValidProfile {
        bool isValidProfile = false;
        int64_t saveTimestamp = 0;
    };
    struct Updated {
        int64_t saveTimestamp = 0;
        // The stamp the record had just before the update, when the server says (ours does).
        std::optional<int64_t> previousSaveTimestamp;
    };
    struct Download {
        int64_t saveTimestamp = 0;
        nlohmann::json profileData;
        nlohmann::json levelsData;
    };

    // "IsValidProfile".
    static engine::Result<ValidProfile> ReadValidProfile(const nlohmann::json& reply);
    // "AddNewProfile" and "UpdateProfile": the stamp of what was stored.
    static engine::Result<int64_t> ReadSaved(const nlohmann::json& reply);
    // "UpdateProfile": the new stamp, and the one before it when the reply has it (then as
    // strictly an integer as the new one).
    static engine::Result<Updated> ReadUpdated(const nlohmann::json& reply);
    // "DownloadProfile".
    static engine::Result<Download> ReadDownload(const nlohmann::json& reply);
};
