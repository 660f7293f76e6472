#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace services::analytics {

// One call made to an analytics service, as our own services keep it: written to the
// developer's log file on the desktop, kept in memory by tests.
struct AnalyticsRecord {
    std::string service;  // "eventAnalytics", "mobileAnalytics", "engineAnalytics", ...
    std::string call;     // the operation: "customEvent", "progressionEnd", "levelUp", ...
    std::string event;    // the event's name, for the calls that have one
    nlohmann::json parameters = nlohmann::json::object();

    // "eventAnalytics.customEvent FirstRun {"id":"7"}": the parts that are there, for tests
    // and for reading.
    std::string ToString() const;
};

}  // namespace services::analytics
