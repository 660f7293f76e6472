#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

// What the game reported to its sync while this device ran, as the sync's own account of its
// reports ("delta event COINS 50") gives it: every counter change, every level and monster
// queued, and every daily-reward and mission snapshot. Only an online profile's reports are
// taken, so this is exactly what the device has to send. Collected from the log while it is
// listening, and taken one command at a time.
class SyncTally {
public:
    SyncTally();
    ~SyncTally();
    SyncTally(const SyncTally&) = delete;
    SyncTally& operator=(const SyncTally&) = delete;

    // What was reported since the last call, as {"coins", "mana", "powerups": [5],
    // "removeAds", "levels": [n...], "monster", "snapshots"}; starts again from nothing.
    nlohmann::json Take();

private:
    void Heard(std::string_view line);

    int sink_ = -1;
    std::mutex mutex_;
    int64_t coins_ = 0;
    int64_t mana_ = 0;
    std::array<int64_t, 5> powerups_{};
    int64_t removeAds_ = 0;
    std::set<int32_t> levels_;
    int32_t monster_ = 0;
    int snapshots_ = 0;
};
