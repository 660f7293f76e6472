#pragma once

// A window that may refuse to give way to the shop: while Block() is true (a rewarded video it
// started is running) the overlay's shop button leaves every window as it is.
class ActionBlocker {
public:
    virtual ~ActionBlocker() = default;
    virtual bool Block() = 0;
};
