#include "services/analytics/PushInboxWatcher.h"

#include <system_error>
#include <utility>

#include "services/analytics/PushInbox.h"

namespace services::analytics {

PushInboxWatcher::PushInboxWatcher(std::function<std::filesystem::path()> folder,
                                   std::function<void(const PushPayload&)> deliver,
                                   std::chrono::milliseconds interval)
    : folder_(std::move(folder)),
      deliver_(std::move(deliver)),
      interval_(interval),
      thread_([this] { Watch(); }) {}

PushInboxWatcher::~PushInboxWatcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void PushInboxWatcher::Watch() {
    // One inbox for the watcher's life, so that what it has told about once stays told.
    PushInbox inbox(folder_());
    // The inbox is there for the player to find beside the game's files (once they exist), and
    // is theirs alone, as the data folder is.
    std::error_code error;
    if (!inbox.folder().empty() && std::filesystem::create_directory(inbox.folder(), error)) {
        std::filesystem::permissions(inbox.folder(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    }
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        if (std::filesystem::path folder = folder_(); folder != inbox.folder()) {
            inbox = PushInbox(std::move(folder));
        }
        for (const PushPayload& push : inbox.TakeAll()) {
            deliver_(push);
        }
        lock.lock();
        wake_.wait_for(lock, interval_, [this] { return stopping_; });
    }
}

}  // namespace services::analytics
