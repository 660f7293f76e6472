#pragma once

#include <memory>
#include <string>

#include "services/analytics/AnalyticsRecordSink.h"
#include "services/analytics/EngineAnalytics.h"

namespace services::analytics {

// Our engine analytics: each event becomes one record, service "engineAnalytics", in the sink.
class LocalEngineAnalytics final : public EngineAnalytics {
public:
    static constexpr const char* kService = "engineAnalytics";

    explicit LocalEngineAnalytics(std::shared_ptr<AnalyticsRecordSink> sink);

    void CustomEvent(const std::string& name, const EngineEventData& data) override;
    void Flush() override;

private:
    std::shared_ptr<AnalyticsRecordSink> sink_;
};

}  // namespace services::analytics
