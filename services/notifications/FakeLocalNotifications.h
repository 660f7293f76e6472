#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "services/notifications/LocalNotifications.h"

namespace services::notifications {

// A notifications service for tests: it records every channel, schedule and cancellation in
// call order, gives ids 1, 2, 3 … unless a test queued the next ones (negative ones too), and
// tells which notifications would have been shown by a given moment.
class FakeLocalNotifications : public LocalNotifications {
public:
    struct Scheduled {
        int32_t id = 0;
        LocalNotification notification;
    };

    void RegisterChannel(const NotificationChannel& channel) override;
    int32_t Schedule(const LocalNotification& notification) override;
    void Cancel(int32_t id) override;

    // The ids the next schedules get, in order; then the counter goes on.
    void QueueIds(std::vector<int32_t> ids);

    // Scheduled with a positive id, not cancelled, and due by `now`.
    std::vector<Scheduled> DueBy(engine::DateTime now) const;
    // Scheduled with a positive id and not cancelled.
    std::vector<Scheduled> Waiting() const;

    std::vector<NotificationChannel> channels;
    std::vector<Scheduled> scheduled;
    std::vector<int32_t> cancelled;

private:
    bool IsCancelled(int32_t id) const;

    std::deque<int32_t> queuedIds_;
    int32_t nextId_ = 1;
};

}  // namespace services::notifications
