#pragma once

#include <cstdint>
#include <string>

#include "services/analytics/EventAnalyticsTypes.h"
#include "services/analytics/PushHandlers.h"

namespace services::analytics {

// The event-analytics service: custom events, level progressions, level-ups, virtual
// purchases, currency accruals, social-network connects and real payments, and its push
// manager. Called on the main thread.
class EventAnalytics {
public:
    virtual ~EventAnalytics() = default;

    // Starts the service with the build's application id and secret.
    virtual void Initialize(const std::string& appId, const std::string& secret) = 0;

    virtual void CustomEvent(const std::string& name, const EventParameters& parameters) = 0;
    // Opens a progression (with an empty location record) that EndProgressionEvent closes.
    virtual void StartProgressionEvent(const std::string& progressionId) = 0;
    virtual void EndProgressionEvent(const std::string& progressionId,
                                     const ProgressionEnd& end) = 0;
    virtual void LevelUp(int32_t level, const ResourceMap& resources) = 0;
    virtual void VirtualPurchase(const std::string& itemId, const std::string& itemType,
                                 int32_t amount, int32_t price, const std::string& currency) = 0;
    virtual void CurrencyAccrual(int32_t amount, const std::string& currency, AccrualType type) = 0;
    virtual void SocialNetworkConnect(SocialNetwork network) = 0;
    // `currencyCode` is an ISO 4217 code.
    virtual void RealPayment(const std::string& transactionId, float price,
                             const std::string& productName, const std::string& currencyCode) = 0;

    // --- Push manager ------------------------------------------------------------------
    virtual void SetPushHandlers(PushHandlers handlers) = 0;
    virtual void SetPushSenderId(const std::string& senderId) = 0;
    virtual void SetPushEnabled(bool enabled) = 0;
    virtual void SetPushIcons(const std::string& smallIcon, const std::string& largeIcon) = 0;

    // Sends what waits in a buffer (the game goes to the background).
    virtual void Flush() {}
};

}  // namespace services::analytics
