#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/FacebookLevelStat.h"

// The social network's side of the player's profile: it downloads the player's picture into
// "/profilePicture.png" and, on request, friends' pictures into
// "/friendProfilePicture_" + id + ".png" in the data folder, and holds the per-level friend
// list the level windows show (nothing fills it: the game has no source of friends' results).
// A plain single instance, made on first use and never destroyed; main thread only.
//
//     FacebookManager::instance().FetchPlayerProfilePicture();
//     // ... the map shows the picture once profilePictureDownloadInProgress is false
class FacebookManager {
public:
    static constexpr const char* kPlayerPictureFile = "/profilePicture.png";
    static constexpr const char* kPlayerPictureQuery =
        "me/picture?type=square&height=512&width=512";
    static constexpr const char* kFriendPictureQuery = "/picture?type=square&height=128&width=128";
    // Friend ids go into file names and requests: digits only, and no more than this many.
    static constexpr size_t kMaxFriendIdDigits = 32;

    static FacebookManager& instance();

    FacebookManager(const FacebookManager&) = delete;
    FacebookManager& operator=(const FacebookManager&) = delete;

    // Friends' results of the level being shown; the level windows clear it.
    std::vector<FacebookLevelStat> actualLevelLeaderboard;
    bool profilePictureDownloadInProgress = false;
    bool friendProfilePictureDownloadInProgress = false;

    // Fetches the player's square picture and writes it whole; a request that brings no
    // picture leaves the file as it was. The flag is cleared in every case.
    void FetchPlayerProfilePicture();
    // Fetches, one at a time from the end of the list, the pictures of the friends whose
    // picture file is missing. An id that is not digits only is refused (logged) and skipped:
    // it never reaches a file name or a request.
    void FetchFriendsProfilePictures(std::vector<std::string> ids);

    // "/friendProfilePicture_" + id + ".png".
    static std::string FriendPictureFile(std::string_view id);
    static bool IsFriendId(std::string_view id);

private:
    FacebookManager() = default;

    void FetchNextFriendPicture(std::vector<std::string> ids);
};
