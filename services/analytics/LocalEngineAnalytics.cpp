/*
 * Turns each custom event into one record for the shared sink; without a sink, events and flushes
 * do nothing.
 */
#include "services/analytics/LocalEngineAnalytics.h"

#include <utility>

namespace services::analytics {

LocalEngineAnalytics::LocalEngineAnalytics(std::shared_ptr<AnalyticsRecordSink> sink)
    : sink_(std::move(sink)) {}

void LocalEngineAnalytics::CustomEvent(const std::string& name, const EngineEventData& data) {
    if (!sink_) {
        return;
    }
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : data) {
        // The visitor assigns the type the variant holds, so numbers, bools and texts keep their
        // JSON types.
        std::visit([&object, &key](const auto& v) { object[key] = v; }, value);
    }
    sink_->Write({kService, "customEvent", name, std::move(object)});
}

void LocalEngineAnalytics::Flush() {
    if (sink_) {
        sink_->Flush();
    }
}

}  // namespace services::analytics
