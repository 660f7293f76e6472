#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace services::backend {

// The server side of FakeBackendService: the players' cloud profiles in memory, kept by the
// rules our own quillmere-server keeps them (server/README.md), so that a test of the game's
// sync meets a server that answers as the real one does without starting it:
//
// - "IsValidProfile" answers {"isValidProfile": false, "saveTimestamp": 0} for a player without
//   a record; "UpdateProfile" and "DownloadProfile" on one are refused.
// - "AddNewProfile" replaces the record whole; "UpdateProfile" adds the deltas to 64-bit sums
//   with no floor, makes ad removal true on a positive delta and never takes it back, keeps the
//   highest monster and level values (passed is or'ed), and replaces each snapshot sent; a
//   download holds each sum to the int32 range and keys its levels "L_" + number.
// - Every stored change gets a stamp above the one before: max(previous + 1, the clock) with
//   the clock at 0 unless a test sets one.
// - An argument of the wrong form (an unknown key, a value of another type, a level outside
//   1..999) is refused and changes nothing, as the real server's 400 does.
//
// A test plays a second device on the same account by calling Handle itself.
class FakeProfileServer {
public:
    // The reply of a call, or why it was refused.
    struct Answer {
        bool ok = false;
        nlohmann::json reply;
        std::string error;
    };

    // Runs function `name` with `data` for the player `userId`.
    Answer Handle(const std::string& name, const nlohmann::json& data, const std::string& userId);

    bool HasProfile(const std::string& userId) const;
    // The player's stamp; 0 without a record.
    int64_t SaveTimestamp(const std::string& userId) const;
    // The player's profile as "DownloadProfile" gives it (saveTimestamp, profileData,
    // levelsData); null without a record.
    nlohmann::json Download(const std::string& userId) const;
    // The 64-bit sum behind a counter ("coins", "mana", "powerup1".."powerup5"), before a
    // download holds it to the int32 range.
    int64_t Sum(const std::string& userId, const std::string& counter) const;
    // Puts a player's record in place as "AddNewProfile" would, from the whole forms (and
    // refuses what it would refuse); no levels (null) are none played.
    Answer PutProfile(const std::string& userId, const nlohmann::json& profileData,
                      const nlohmann::json& levelsData = nlohmann::json::object());
    void RemoveProfile(const std::string& userId);

    // The stamp's clock in milliseconds (null: 0, so stamps count up by one).
    void SetClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

    // A whole "profileData" of a new player (the game's starting values), for PutProfile.
    static nlohmann::json NewProfileData();

private:
    struct Level {
        bool passed = false;
        int64_t attempts = 0;
        int64_t bestScore = 0;
        int64_t stars = 0;
    };
    struct Record {
        int64_t saveTimestamp = 0;
        std::map<std::string, int64_t> sums;
        bool removeAds = false;
        int64_t monster = 0;
        std::string daylyRewardState;
        nlohmann::json missionState;
        std::map<int, Level> levels;
        int64_t maxLevel = 0;
    };

    Answer AddNewProfile(const nlohmann::json& data, const std::string& userId);
    Answer UpdateProfile(const nlohmann::json& data, const std::string& userId);
    int64_t NextStamp(int64_t previous) const;
    static nlohmann::json DownloadOf(const Record& record);

    std::map<std::string, Record> records_;
    std::function<int64_t()> clock_;
};

}  // namespace services::backend
