#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "services/analytics/PushPayload.h"

namespace services::analytics {

// Looks into a push inbox (PushInbox) on a thread of its own: at once when it starts, then
// every `interval`, and hands each push found to `deliver` on that thread, in name order.
// Stops, with its thread, when it goes; a delivery under way is finished first.
class PushInboxWatcher {
public:
    static constexpr std::chrono::milliseconds kInterval{1000};

    // `folder` is asked at every look (the data folder may move under a test).
    PushInboxWatcher(std::function<std::filesystem::path()> folder,
                     std::function<void(const PushPayload&)> deliver,
                     std::chrono::milliseconds interval = kInterval);
    PushInboxWatcher(const PushInboxWatcher&) = delete;
    PushInboxWatcher& operator=(const PushInboxWatcher&) = delete;
    ~PushInboxWatcher();

private:
    void Watch();

    const std::function<std::filesystem::path()> folder_;
    const std::function<void(const PushPayload&)> deliver_;
    const std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace services::analytics
