#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Counters.h"
#include "LevelResult.h"

namespace faultload {

// The server's record of the player, as DownloadProfile gives it.
struct ServerRecord {
    int64_t saveTimestamp = 0;
    Counters counters;
    bool removeAds = false;
    int64_t monster = 0;
    std::map<int, LevelResult> levels;
};

// The suite's own session with the server, straight to it and not through the proxy: the same
// player, signed in once as a device does (the social stand-in, then the backend), to read the
// record. Its token lives in the server's database, so it outlives the server's restarts.
class DirectClient {
public:
    explicit DirectClient(std::string player) : player_(std::move(player)) {}

    // Throws when the server refuses.
    void SignIn(int port);
    ServerRecord Download(int port) const;

private:
    std::string player_;
    std::string token_;
};

}  // namespace faultload
