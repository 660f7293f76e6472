#pragma once

#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

// Folds a profile downloaded from the server into the player's profile (ProfileManager's),
// group by group, each validated and applied by itself: an unreadable coins value does not
// stop the powerups, an invalid mission does not stop the levels. The server's currencies,
// powerups, ad removal and calendar are taken; level progress and the defeated monster are
// never lowered; the mission is adopted or advanced only when it is one the device can run.
//
// What the server does not hold yet is the device's to keep: deltas it has sent but that came
// after the download, deltas still pending, an ad removal it has bought, and a calendar or a
// mission it has reported since.
struct ProfileMerge {
    // The device's side of the merge.
    struct Device {
        // Added to the server's coins, mana and powerups (sent and pending deltas together).
        int64_t coins = 0;
        int64_t mana = 0;
        std::array<int64_t, 5> powerups{};
        // A purchase of ad removal the server has not heard of, or only just.
        bool removeAds = false;
        // A newer snapshot is pending or in the request: the server's is older than the
        // device's.
        bool daylyRewardStateNewer = false;
        bool missionStateNewer = false;
        // The account changed: the level progress becomes exactly the server's.
        bool switchToAnotherProfile = false;
    };

    // What changed, by the groups the scenes care for.
    struct Changes {
        bool coins = false;
        bool mana = false;
        bool powerups = false;
        bool removeAds = false;
        bool monster = false;
        bool daylyRewards = false;
        bool mission = false;
        bool levels = false;

        bool Any() const {
            return coins || mana || powerups || removeAds || monster || daylyRewards || mission ||
                   levels;
        }
    };

    // Changes the profile in memory (the caller saves it) and reports a newly passed level to
    // the analytics.
    static Changes Apply(const nlohmann::json& profileData, const nlohmann::json& levelsData,
                         const Device& device);
};
