#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "services/analytics/PushPayload.h"

namespace services::analytics {

// The desktop's stand-in for a push service: a folder ("pushInbox" in the data folder) into
// which a push is dropped as a file holding one PushPayload. Each look reads every file there
// in name order and deletes it, so each push is delivered once:
// - only regular files are read; a link or a special file (a pipe, a socket, a device) is
//   removed unread, never followed or opened, and a folder is left alone;
// - a file larger than kMaxFileBytes is deleted unread;
// - a file that is not a payload (PushPayload::Read) is deleted;
// - a name that starts with '.' is not looked at, so a push can be written under such a name
//   and renamed into place whole;
// - a file that cannot be deleted is not delivered either (it would come again at every look).
// Each of these is logged. Safe to use from any one thread at a time.
class PushInbox {
public:
    static constexpr const char* kFolderName = "pushInbox";
    static constexpr uintmax_t kMaxFileBytes = 64 * 1024;

    explicit PushInbox(std::filesystem::path folder);

    // "pushInbox" in DataFolder::Default() as it is now; empty when there is no data folder.
    static std::filesystem::path DefaultFolder();

    // The pushes waiting, in their files' name order; their files are gone afterwards.
    std::vector<PushPayload> TakeAll();

    const std::filesystem::path& folder() const { return folder_; }

private:
    // The payload of the entry `name`, which is then deleted; nothing for what is not one.
    std::optional<PushPayload> Take(const std::string& name);
    void Remove(const std::filesystem::path& path, const std::string& name, const char* why);

    std::filesystem::path folder_;
    // Folders and unreadable entries are told about once, not at every look.
    std::set<std::string> loggedOnce_;
    bool folderErrorLogged_ = false;
};

}  // namespace services::analytics
