#pragma once

#include <cstdint>
#include <string>

namespace services::notifications {

// How insistent a notice is on the desktop: low ones may wait in the tray, normal ones pop up.
enum class NoticeUrgency { Low, Normal };

// One due notification as the desktop's notification service gets it.
struct DesktopNotice {
    int32_t id = 0;
    std::string title;
    std::string text;
    // The picture beside the text, an absolute file path; empty for none.
    std::string iconFile;
    NoticeUrgency urgency = NoticeUrgency::Normal;
    std::string channelId;
};

}  // namespace services::notifications
