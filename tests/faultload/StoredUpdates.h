#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Counters.h"

namespace faultload {

// One "stored UpdateProfile" line of the server's log: the update reached the record.
struct StoredUpdate {
    int64_t saveTimestamp = 0;
    Counters deltas;
    int64_t removeAds = 0;
    int64_t monster = 0;
};

// What the server's log says it stored, read from every start's log file. Only whole lines
// count: a line a kill cut short tells nothing for sure.
struct ServerLogRecord {
    std::vector<StoredUpdate> updates;
    int wholeProfiles = 0;  // "stored AddNewProfile" lines
};

ServerLogRecord ReadServerLogs(const std::vector<std::filesystem::path>& files);

// The line's update, when it is a whole "stored UpdateProfile" line.
std::optional<StoredUpdate> ReadStoredUpdateLine(const std::string& line);

}  // namespace faultload
