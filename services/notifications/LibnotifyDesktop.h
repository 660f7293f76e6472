#pragma once

#include <mutex>

#include "services/notifications/DesktopNotice.h"

namespace services::notifications {

// Hands a notice to the desktop's notification service through libnotify, which talks to it
// over the session's D-Bus. Without a session bus or a notification daemon nothing shows: the
// first failure is logged, the ones after it are not until a notice gets through again. One
// notice at a time: a call made while another is still waiting for the daemon gives up at
// once rather than queue behind it. Never called on the main thread (it may block for as long
// as D-Bus waits for an answer).
class LibnotifyDesktop {
public:
    // The name the notices come under on the desktop.
    static constexpr const char* kApplicationName = "Quillmere";

    // True when the desktop took the notice.
    bool Show(const DesktopNotice& notice);

private:
    void Failed(const char* why);

    std::mutex busy_;
    // Guarded by busy_.
    bool failing_ = false;
};

}  // namespace services::notifications
