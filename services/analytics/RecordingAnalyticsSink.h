#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsRecordSink.h"

namespace services::analytics {

// Keeps every record in memory, in order, for tests; safe from any thread.
class RecordingAnalyticsSink final : public AnalyticsRecordSink {
public:
    void Write(AnalyticsRecord record) override;

    std::vector<AnalyticsRecord> records() const;
    // Each record's ToString(), optionally only those of one service.
    std::vector<std::string> Lines(const std::string& service = {}) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<AnalyticsRecord> records_;
};

}  // namespace services::analytics
