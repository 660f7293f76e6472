#pragma once

#include <memory>
#include <string>

#include "services/analytics/AnalyticsRecordSink.h"
#include "services/analytics/MobileAnalytics.h"

namespace services::analytics {

// Our mobile analytics: each event becomes one record, service "mobileAnalytics", in the sink.
class LocalMobileAnalytics final : public MobileAnalytics {
public:
    static constexpr const char* kService = "mobileAnalytics";

    explicit LocalMobileAnalytics(std::shared_ptr<AnalyticsRecordSink> sink);

    void LogEvent(const std::string& name, const MobileParameters& parameters) override;
    void Flush() override;

private:
    std::shared_ptr<AnalyticsRecordSink> sink_;
};

}  // namespace services::analytics
