#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "services/analytics/AnalyticsRecordSink.h"
#include "services/analytics/EventAnalytics.h"
#include "services/analytics/PushInbox.h"
#include "services/analytics/PushInboxWatcher.h"
#include "services/analytics/PushPayload.h"

namespace services::analytics {

// Where the desktop's push manager finds its pushes.
struct PushInboxSettings {
    // Asked at every look; empty for none.
    std::function<std::filesystem::path()> folder = PushInbox::DefaultFolder;
    std::chrono::milliseconds interval = PushInboxWatcher::kInterval;
};

// What became of one push handed to the push manager.
enum class PushDelivery { Opened, Received, Unreadable, NoHandler };

// Our event analytics: each call becomes one record, service "eventAnalytics", in the sink
// (the developer's log file on the desktop, memory in tests). The application id and secret
// are never written anywhere: the record of the start says only whether they were given.
//
// The push manager keeps its handlers. Given a push inbox, it watches it (PushInbox, on a
// thread of its own) while push is enabled and a received or opened handler is set, and calls
// the handlers on that thread: "opened" for a push the player opened, "received" alone for one
// marked received-only. Without an inbox (tests) no push comes but those DeliverPush hands it.
class LocalEventAnalytics final : public EventAnalytics {
public:
    static constexpr const char* kService = "eventAnalytics";

    explicit LocalEventAnalytics(std::shared_ptr<AnalyticsRecordSink> sink,
                                 std::optional<PushInboxSettings> pushInbox = std::nullopt);
    LocalEventAnalytics(const LocalEventAnalytics&) = delete;
    LocalEventAnalytics& operator=(const LocalEventAnalytics&) = delete;
    // Stops watching the inbox, after the push being delivered, if any.
    ~LocalEventAnalytics() override;

    void Initialize(const std::string& appId, const std::string& secret) override;
    void CustomEvent(const std::string& name, const EventParameters& parameters) override;
    void StartProgressionEvent(const std::string& progressionId) override;
    void EndProgressionEvent(const std::string& progressionId, const ProgressionEnd& end) override;
    void LevelUp(int32_t level, const ResourceMap& resources) override;
    void VirtualPurchase(const std::string& itemId, const std::string& itemType, int32_t amount,
                         int32_t price, const std::string& currency) override;
    void CurrencyAccrual(int32_t amount, const std::string& currency, AccrualType type) override;
    void SocialNetworkConnect(SocialNetwork network) override;
    void RealPayment(const std::string& transactionId, float price, const std::string& productName,
                     const std::string& currencyCode) override;
    void SetPushHandlers(PushHandlers handlers) override;
    void SetPushSenderId(const std::string& senderId) override;
    void SetPushEnabled(bool enabled) override;
    void SetPushIcons(const std::string& smallIcon, const std::string& largeIcon) override;
    void Flush() override;

    PushHandlers pushHandlers() const;
    bool pushEnabled() const { return pushEnabled_; }
    bool watchingPushInbox() const { return watcher_ != nullptr; }

    // Hands one push to the handlers on the calling thread, whatever thread that is, as the
    // inbox does with each file: `payloadJson` is read as PushPayload::Read reads it (entries
    // that are not texts left out), so a test can script pushes, malformed ones included, any
    // number of them before a frame, from any thread.
    PushDelivery DeliverPush(std::string_view payloadJson);
    PushDelivery DeliverPush(const PushPayload& push);

private:
    void Record(std::string call, std::string event, nlohmann::json parameters);
    // Main thread: watches the inbox exactly while push is enabled with a handler to call.
    void UpdateInboxWatch();

    std::shared_ptr<AnalyticsRecordSink> sink_;
    const std::optional<PushInboxSettings> pushInbox_;
    mutable std::mutex pushMutex_;
    PushHandlers pushHandlers_;  // guarded by pushMutex_
    bool pushEnabled_ = false;
    // Last, so that it stops first.
    std::unique_ptr<PushInboxWatcher> watcher_;
};

}  // namespace services::analytics
