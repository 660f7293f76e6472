#pragma once

namespace services::analytics {

// The further analytics service the game starts and then sends nothing to.
class FurtherAnalytics {
public:
    virtual ~FurtherAnalytics() = default;

    virtual void Initialize() = 0;
    virtual void Flush() {}
};

}  // namespace services::analytics
