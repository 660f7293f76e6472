#pragma once

#include <string>

namespace services::ads {

// What the house ad's panel may ask of the ad it shows, on the main thread.
class HouseAdControls {
public:
    virtual ~HouseAdControls() = default;

    // Whole seconds left before the close button comes ("5", "4", ... "1"); empty once it is
    // there or when no ad shows.
    virtual std::string CountdownText() const = 0;
    // The countdown has run out: the close button works.
    virtual bool CloseAvailable() const = 0;
    // The player pressed close; nothing happens before the countdown has run out.
    virtual void ClosePressed() = 0;
};

}  // namespace services::ads
