/*
 * Appends records to a vector and hands them out as copies, each method holding the same mutex
 * throughout, so a list already returned is not changed by later writes or a Clear.
 */
#include "services/analytics/RecordingAnalyticsSink.h"

#include <utility>

namespace services::analytics {

void RecordingAnalyticsSink::Write(AnalyticsRecord record) {
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
}

std::vector<AnalyticsRecord> RecordingAnalyticsSink::records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<std::string> RecordingAnalyticsSink::Lines(const std::string& service) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    for (const AnalyticsRecord& record : records_) {
        // An empty service lets every record through; otherwise the name must match exactly.
        if (service.empty() || record.service == service) {
            lines.push_back(record.ToString());
        }
    }
    return lines;
}

void RecordingAnalyticsSink::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace services::analytics
