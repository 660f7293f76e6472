#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "engine/time/DateTime.h"
#include "services/notifications/DesktopNotice.h"
#include "services/notifications/LocalNotifications.h"

namespace services::notifications {

// The local notifications of this desktop. The game keeps its own schedule while it runs,
// paused or minimised included: one worker thread sleeps until the earliest fire time (local
// time, read from the system clock) and hands each due notification to the desktop's
// notification service (libnotify), earliest first. Nothing is shown once the game's process
// has ended, and a notification due while the game is in front shows too (the game cancels its
// own when it comes back anyway).
//
// Each show has a short time limit: a desktop that does not answer in time is left to it, and
// the worker goes on with the next notification, so a hung notification daemon holds up
// neither the game nor the other notifications. Going away, the service drops whatever still
// waits and ends its worker without waiting for a show in flight.
//
// The icons are the sprites under "Notifications/" (art/sprites/Notifications): the large
// one's picture goes beside the text. A channel's importance sets the urgency: the service's
// default (3) and high (4) are both normal, since the desktop pops a normal notice up already
// and keeps critical ones on screen, through do-not-disturb, until the player dismisses them:
// that is for a flat battery, not for a gift; below 3 is low.
//
// Called on the main thread.
class DesktopNotifications final : public LocalNotifications {
public:
    using Clock = std::function<engine::DateTime()>;
    // Shows one notice; true when the desktop took it. Runs on a thread of the service's own.
    using ShowFunction = std::function<bool(const DesktopNotice&)>;

    static constexpr std::chrono::milliseconds kShowTimeLimit{3000};
    static constexpr std::string_view kIconFolder = "Notifications/";

    // Through libnotify, against the system clock.
    DesktopNotifications();
    DesktopNotifications(Clock clock, ShowFunction show,
                         std::chrono::milliseconds showTimeLimit = kShowTimeLimit);
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;
    ~DesktopNotifications() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    // Ids are 1, 2, 3 … for the run; -1 once they are used up.
    int32_t Schedule(const LocalNotification& notification) override;
    void Cancel(int32_t id) override;

    // The worker reads the clock again now rather than when it next wakes (a test moved its
    // clock; the computer woke from sleep).
    void ClockChanged();

    static NoticeUrgency UrgencyOf(int32_t importance);
    // The absolute path of the picture of the sprite kIconFolder + `iconName`; empty when
    // there is none.
    static std::string IconFile(std::string_view iconName);

private:
    struct Shared;

    void StartWorker();

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    int32_t nextId_ = 1;
};

}  // namespace services::notifications
