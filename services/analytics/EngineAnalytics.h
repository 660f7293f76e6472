#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace services::analytics {

// A value of an engine-analytics event. Give texts as std::string: a bare string literal
// would pick the bool.
using EngineEventValue = std::variant<int64_t, double, bool, std::string>;
using EngineEventData = std::map<std::string, EngineEventValue>;

// The engine's own analytics: custom events with a map of values. Called on the main thread.
class EngineAnalytics {
public:
    virtual ~EngineAnalytics() = default;

    virtual void CustomEvent(const std::string& name, const EngineEventData& data) = 0;
    virtual void Flush() {}
};

}  // namespace services::analytics
