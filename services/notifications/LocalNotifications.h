#pragma once

#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"

namespace services::notifications {

// A channel the player can silence on its own: lives, daily rewards, missions, gifts.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    // 3 is the service's default importance, 4 high.
    int32_t importance = 3;
};

// One notification to show at `fireTime` (local time), even while the game is in the
// background. The icons are image resources the game ships for the service.
struct LocalNotification {
    std::string title;
    std::string text;
    engine::DateTime fireTime;
    std::string smallIcon;
    std::string largeIcon;
    std::string channelId;
};

// The local notifications service: channels, scheduling and cancelling by id. Called on the
// main thread.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules `notification` and returns the id the service gives it; a service that
    // refuses answers with a negative id.
    virtual int32_t Schedule(const LocalNotification& notification) = 0;
    // Cancels one notification whether it is still waiting, already shown or unknown.
    virtual void Cancel(int32_t id) = 0;
};

}  // namespace services::notifications
