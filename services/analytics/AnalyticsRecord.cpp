/*
 * Joins a record's parts into one readable line, leaving out an empty event and empty parameters.
 */
#include "services/analytics/AnalyticsRecord.h"

namespace services::analytics {

std::string AnalyticsRecord::ToString() const {
    std::string text = service + "." + call;
    if (!event.empty()) {
        text += " " + event;
    }
    if (!parameters.empty()) {
        text += " " + parameters.dump();
    }
    return text;
}

}  // namespace services::analytics
