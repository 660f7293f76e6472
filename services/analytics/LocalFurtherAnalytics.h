#pragma once

#include <memory>

#include "services/analytics/AnalyticsRecordSink.h"
#include "services/analytics/FurtherAnalytics.h"

namespace services::analytics {

// Our further analytics: its start becomes one record, service "furtherAnalytics".
class LocalFurtherAnalytics final : public FurtherAnalytics {
public:
    static constexpr const char* kService = "furtherAnalytics";

    explicit LocalFurtherAnalytics(std::shared_ptr<AnalyticsRecordSink> sink);

    void Initialize() override;
    void Flush() override;

private:
    std::shared_ptr<AnalyticsRecordSink> sink_;
};

}  // namespace services::analytics
