#pragma once

#include "services/analytics/AnalyticsRecord.h"

namespace services::analytics {

// Where our analytics services put what they are told.
class AnalyticsRecordSink {
public:
    virtual ~AnalyticsRecordSink() = default;
    virtual void Write(AnalyticsRecord record) = 0;
    // Whatever waits in a buffer goes out now.
    virtual void Flush() {}
};

}  // namespace services::analytics
