/*
 * Downloads profile pictures through the social service's graph requests and writes them as files
 * in the data folder. The player's picture takes one request; friends' pictures form a chain, in
 * which FetchNextFriendPicture asks for one picture and is called again from the reply with the
 * ids that are left. A progress flag for each kind is raised before the request and lowered once
 * the work is done.
 */
#include "app/FacebookManager.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "engine/io/DataFolder.h"
#include "engine/platform/Log.h"
#include "services/ServiceHub.h"

namespace {

bool WritePicture(const std::string& file, const std::vector<uint8_t>& png) {
    const engine::Status written =
        engine::DataFolder::Default().WriteAtomic(file, std::span<const uint8_t>(png));
    if (!written) {
        engine::Log::Error("FacebookManager: a picture could not be written: " + written.error());
    }
    return written.ok();
}

}  // namespace

FacebookManager& FacebookManager::instance() {
    static FacebookManager* manager = new FacebookManager();
    return *manager;
}

std::string FacebookManager::FriendPictureFile(std::string_view id) {
    return "/friendProfilePicture_" + std::string(id) + ".png";
}

bool FacebookManager::IsFriendId(std::string_view id) {
    // all_of is true for an empty range, so an empty id needs its own test.
    return !id.empty() && id.size() <= kMaxFriendIdDigits &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void FacebookManager::FetchPlayerProfilePicture() {
    profilePictureDownloadInProgress = true;
    services::ServiceHub::Social().GraphGet(
        kPlayerPictureQuery, [](services::social::GraphResult result) {
            FacebookManager& manager = instance();
            if (!result.picture.empty()) {
                WritePicture(kPlayerPictureFile, result.picture);
            }
            manager.profilePictureDownloadInProgress = false;
        });
}

void FacebookManager::FetchFriendsProfilePictures(std::vector<std::string> ids) {
    FetchNextFriendPicture(std::move(ids));
}

void FacebookManager::FetchNextFriendPicture(std::vector<std::string> ids) {
    friendProfilePictureDownloadInProgress = true;
    // The loop passes over ids that need no request; the first that does need one gives the
    // remaining ids to its callback and returns. With "7", "x", "9" and a file already there for
    // 9, 9 is skipped, x is refused and 7 is requested.
    while (!ids.empty()) {
        const std::string id = std::move(ids.back());
        ids.pop_back();
        if (!IsFriendId(id)) {
            engine::Log::Warning(
                "FacebookManager: a friend id that is not digits only is "
                "refused");
            continue;
        }
        const std::string file = FriendPictureFile(id);
        if (engine::DataFolder::Default().Exists(file)) {
            continue;
        }
        services::ServiceHub::Social().GraphGet(
            id + kFriendPictureQuery,
            [file, rest = std::move(ids)](services::social::GraphResult result) mutable {
                if (!result.picture.empty()) {
                    WritePicture(file, result.picture);
                } else if (!result.error.empty()) {
                    engine::Log::Warning(result.error);
                }
                // Runs after a failed request too, so one missing picture does not end the chain.
                instance().FetchNextFriendPicture(std::move(rest));
            });
        return;
    }
    friendProfilePictureDownloadInProgress = false;
}
