/*
 * Turns each logged event into one record whose parameters form a JSON object; with a null sink,
 * logging and flushing do nothing.
 */
#include "services/analytics/LocalMobileAnalytics.h"

#include <utility>

namespace services::analytics {

LocalMobileAnalytics::LocalMobileAnalytics(std::shared_ptr<AnalyticsRecordSink> sink)
    : sink_(std::move(sink)) {}

void LocalMobileAnalytics::LogEvent(const std::string& name, const MobileParameters& parameters) {
    if (!sink_) {
        return;
    }
    nlohmann::json object = nlohmann::json::object();
    for (const MobileParameter& parameter : parameters) {
        // A whole number stays a JSON number and a text a string; when two parameters share a
        // name, the later one wins.
        std::visit([&object, &parameter](const auto& v) { object[parameter.name] = v; },
                   parameter.value);
    }
    sink_->Write({kService, "logEvent", name, std::move(object)});
}

void LocalMobileAnalytics::Flush() {
    if (sink_) {
        sink_->Flush();
    }
}

}  // namespace services::analytics
