/*
 * Calls are appended to plain lists, and what still waits or is due is worked out from them on
 * demand, so a cancelled entry stays in `scheduled` for a test to see.
 */
#include "services/notifications/FakeLocalNotifications.h"

#include <algorithm>
#include <utility>

namespace services::notifications {

void FakeLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    channels.push_back(channel);
}

int32_t FakeLocalNotifications::Schedule(const LocalNotification& notification) {
    int32_t id = 0;
    // Queued ids leave the counter alone: with 7 queued on a new fake, two schedules get 7 and
    // then 1.
    if (!queuedIds_.empty()) {
        id = queuedIds_.front();
        queuedIds_.pop_front();
    } else {
        id = nextId_++;
    }
    scheduled.push_back({id, notification});
    return id;
}

void FakeLocalNotifications::Cancel(int32_t id) {
    cancelled.push_back(id);
}

void FakeLocalNotifications::QueueIds(std::vector<int32_t> ids) {
    queuedIds_.insert(queuedIds_.end(), ids.begin(), ids.end());
}

bool FakeLocalNotifications::IsCancelled(int32_t id) const {
    return std::find(cancelled.begin(), cancelled.end(), id) != cancelled.end();
}

std::vector<FakeLocalNotifications::Scheduled> FakeLocalNotifications::Waiting() const {
    std::vector<Scheduled> waiting;
    for (const Scheduled& entry : scheduled) {
        // A negative id means the schedule was refused, so it does not count as waiting.
        if (entry.id >= 0 && !IsCancelled(entry.id)) {
            waiting.push_back(entry);
        }
    }
    return waiting;
}

std::vector<FakeLocalNotifications::Scheduled> FakeLocalNotifications::DueBy(
    engine::DateTime now) const {
    std::vector<Scheduled> due = Waiting();
    // An entry whose fire time equals `now` is kept as due.
    std::erase_if(due, [&](const Scheduled& entry) { return entry.notification.fireTime > now; });
    return due;
}

}  // namespace services::notifications
