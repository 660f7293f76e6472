#pragma once

#include <memory>
#include <string>

#include "services/analytics/AnalyticsRecordSink.h"
#include "services/analytics/EventAnalytics.h"

namespace services::analytics {

// Our event analytics: each call becomes one record, service "eventAnalytics", in the sink
// (the developer's log file on the desktop, memory in tests). The application id and secret
// are never written anywhere: the record of the start says only whether they were given.
// The push manager keeps its handlers; on the desktop no push ever comes.
class LocalEventAnalytics final : public EventAnalytics {
public:
    static constexpr const char* kService = "eventAnalytics";

    explicit LocalEventAnalytics(std::shared_ptr<AnalyticsRecordSink> sink);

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

    const PushHandlers& pushHandlers() const { return pushHandlers_; }

private:
    void Record(std::string call, std::string event, nlohmann::json parameters);

    std::shared_ptr<AnalyticsRecordSink> sink_;
    PushHandlers pushHandlers_;
};

}  // namespace services::analytics
