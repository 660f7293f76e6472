/*
 * Writes the start as one record with an empty event and an empty parameter object; with a null
 * sink both calls do nothing.
 */
#include "services/analytics/LocalFurtherAnalytics.h"

#include <utility>

namespace services::analytics {

LocalFurtherAnalytics::LocalFurtherAnalytics(std::shared_ptr<AnalyticsRecordSink> sink)
    : sink_(std::move(sink)) {}

void LocalFurtherAnalytics::Initialize() {
    if (sink_) {
        sink_->Write({kService, "initialize", {}, nlohmann::json::object()});
    }
}

void LocalFurtherAnalytics::Flush() {
    if (sink_) {
        sink_->Flush();
    }
}

}  // namespace services::analytics
