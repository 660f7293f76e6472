/*
 * Schedule puts an entry into a shared list and nudges one worker thread, which picks the earliest
 * entry, sleeps until it is due, turns it into a DesktopNotice and runs the show function on a
 * further thread that it waits for only up to a limit. The list, the channels and the flags live
 * in Shared under one mutex, and one condition variable carries nudges, finished shows and the
 * stop. The threads hold Shared by shared_ptr and do not touch the service object itself, so a
 * late show can outlive it.
 */
#include "services/notifications/DesktopNotifications.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/io/Resources.h"
#include "engine/platform/Log.h"
#include "engine/time/WallClock.h"
#include "services/notifications/LibnotifyDesktop.h"

namespace services::notifications {

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// The worker never sleeps longer than this in one go: its waits run on the monotonic clock,
// which stands still while the computer sleeps, so a notification due during the night is
// shown soon after the lid opens rather than a night of awake time later. The same look
// catches the system clock being set.
constexpr std::chrono::seconds kLongestSleep{60};

struct Waiting {
    int32_t id = 0;
    LocalNotification notification;
    std::string iconFile;
};

// Equal fire times fall back to the id; ids only rise, so such notifications show in the order
// they were scheduled.
bool Earlier(const Waiting& a, const Waiting& b) {
    if (a.notification.fireTime != b.notification.fireTime) {
        return a.notification.fireTime < b.notification.fireTime;
    }
    return a.id < b.id;
}

// One show handed to a thread of its own. Guarded by the service's mutex.
struct ShowAttempt {
    // Set once the show function has returned, whatever it answered.
    bool done = false;
};

}  // namespace

// Everything the worker and the show threads share. A show that overran its time limit may
// still hold it after the service has gone, so it is kept alive by whoever still needs it.
struct DesktopNotifications::Shared {
    Shared(Clock clockIn, ShowFunction showIn, std::chrono::milliseconds limitIn)
        : clock(std::move(clockIn)), show(std::move(showIn)), showTimeLimit(limitIn) {}

    // These three are const, so threads read them without the mutex; the fields below are used
    // only with it held.
    const Clock clock;
    const ShowFunction show;
    const std::chrono::milliseconds showTimeLimit;

    std::mutex mutex;
    // Woken for several reasons at once, so each wait passes a predicate and sleeps on when the
    // wake was not for it.
    std::condition_variable wake;
    std::vector<Waiting> waiting;
    std::map<std::string, NotificationChannel> channels;
    std::set<std::string> unknownChannelsLogged;
    std::set<std::string> missingIconsLogged;
    // Counts Schedule, Cancel and ClockChanged, so the worker misses none that came while it
    // was busy.
    uint64_t nudges = 0;
    bool stopping = false;
    bool overrunLogged = false;

    DesktopNotice NoticeFor(const Waiting& due);
    void ShowWithinTheLimit(std::shared_ptr<Shared> self, DesktopNotice notice,
                            std::unique_lock<std::mutex>& lock);
    void Work(std::shared_ptr<Shared> self);
};

// Needs the mutex held. The channel is looked up when the notice is due, not when it was
// scheduled, so one registered in between still sets the urgency; an unknown one leaves the
// default, Normal.
DesktopNotice DesktopNotifications::Shared::NoticeFor(const Waiting& due) {
    DesktopNotice notice;
    notice.id = due.id;
    notice.title = due.notification.title;
    notice.text = due.notification.text;
    notice.iconFile = due.iconFile;
    notice.channelId = due.notification.channelId;
    const auto channel = channels.find(notice.channelId);
    if (channel != channels.end()) {
        notice.urgency = UrgencyOf(channel->second.importance);
    } else if (unknownChannelsLogged.insert(notice.channelId).second) {
        engine::Log::Warning("desktop notifications: channel \"" + notice.channelId +
                             "\" was never registered; its notifications show as normal ones");
    }
    return notice;
}

// Takes `lock` held and returns with it held, but lets go of it while waiting: `waiting` may
// change meanwhile, so no iterator into it survives this call.
void DesktopNotifications::Shared::ShowWithinTheLimit(std::shared_ptr<Shared> self,
                                                      DesktopNotice notice,
                                                      std::unique_lock<std::mutex>& lock) {
    // Copied first, because `notice` is moved into the thread's function before the catch block
    // could read its id.
    const int32_t id = notice.id;
    auto attempt = std::make_shared<ShowAttempt>();
    std::thread runner;
    try {
        runner = std::thread([self, attempt, notice = std::move(notice)] {
            // Runs without the mutex, so a slow desktop does not block Schedule or Cancel.
            self->show(notice);
            // Setting `done` under the mutex keeps the wake from falling between the worker's
            // check and its sleep.
            std::lock_guard done(self->mutex);
            attempt->done = true;
            self->wake.notify_all();
        });
    } catch (const std::system_error& error) {
        // The entry has already left the list, so this notice is dropped rather than tried again.
        engine::Log::Warning("desktop notifications: notification " + std::to_string(id) +
                             " is not shown, no thread to show it on (" + error.what() + ")");
        return;
    }
    // A nudge does not end this wait. With a limit of 3000 ms, a show that takes 200 ms frees the
    // worker after about 200.
    wake.wait_for(lock, showTimeLimit, [&] { return attempt->done || stopping; });
    if (attempt->done) {
        // The runner has already let go of the mutex, so the join waits only for its last steps;
        // other callers may take the mutex meanwhile.
        lock.unlock();
        runner.join();
        lock.lock();
        // A show that finished in time arms the warning again for the next overrun.
        overrunLogged = false;
        return;
    }
    // The show ends on its own whenever the desktop answers; nobody waits for it.
    runner.detach();
    // A wait cut short by the stop is no overrun and is not logged.
    if (!stopping && !overrunLogged) {
        overrunLogged = true;
        engine::Log::Warning(
            "desktop notifications: the desktop's notification service did not answer within " +
            std::to_string(showTimeLimit.count()) + " ms; the game goes on without it");
    }
}

// Each pass decides afresh from the list and the clock, so a new, cancelled or overdue entry needs
// no handling of its own. `self` is there to be passed on to the show threads.
void DesktopNotifications::Shared::Work(std::shared_ptr<Shared> self) {
    std::unique_lock lock(mutex);
    while (!stopping) {
        // Read under the same lock as the list. With `nudges` at 7 the wait ends once Schedule
        // makes it 8, while a stray wake still finds 7 and sleeps on.
        const uint64_t seen = nudges;
        const auto nudged = [&] { return stopping || nudges != seen; };
        const auto earliest = std::min_element(waiting.begin(), waiting.end(), Earlier);
        if (earliest == waiting.end()) {
            wake.wait(lock, nudged);
            continue;
        }
        const engine::DateTime now = clock();
        if (earliest->notification.fireTime > now) {
            // Rounded up: with 0.4 ms left, rounding down would give a wait of 0 ms and the loop
            // would spin until the fire time.
            const auto untilDue = std::chrono::ceil<std::chrono::milliseconds>(
                Ticks((earliest->notification.fireTime - now).Ticks()));
            // An entry due in 150 s is slept towards in steps of 60, 60 and 30 s, with the clock
            // read again after each.
            wake.wait_for(lock, std::min<std::chrono::milliseconds>(untilDue, kLongestSleep),
                          nudged);
            continue;
        }
        // Taken out of the list before the mutex is released, since a Schedule during the show may
        // move the vector's elements. From here on Cancel no longer reaches it.
        Waiting due = std::move(*earliest);
        waiting.erase(earliest);
        ShowWithinTheLimit(self, NoticeFor(due), lock);
    }
}

// The desktop sits behind a shared_ptr because std::function needs a copyable callable and
// LibnotifyDesktop holds a mutex. A show still running keeps it alive through Shared.
DesktopNotifications::DesktopNotifications()
    : DesktopNotifications(engine::WallClock::SystemNow,
                           [desktop = std::make_shared<LibnotifyDesktop>()](
                               const DesktopNotice& notice) { return desktop->Show(notice); }) {}

DesktopNotifications::DesktopNotifications(Clock clock, ShowFunction show,
                                           std::chrono::milliseconds showTimeLimit)
    : shared_(std::make_shared<Shared>(std::move(clock), std::move(show), showTimeLimit)) {}

// The stop also ends the worker's wait for a show, so the join does not last as long as the
// desktop's answer. Without the join, destroying a running std::thread would end the process.
DesktopNotifications::~DesktopNotifications() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->waiting.clear();
    }
    shared_->wake.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

// The thread stays joinable until the destructor joins it, so at most one is started.
void DesktopNotifications::StartWorker() {
    if (!worker_.joinable()) {
        worker_ = std::thread([shared = shared_] { shared->Work(shared); });
    }
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    std::lock_guard lock(shared_->mutex);
    shared_->channels[channel.id] = channel;
}

int32_t DesktopNotifications::Schedule(const LocalNotification& notification) {
    // Checked before the increment, which would otherwise overflow; the last id given is
    // 2147483646.
    if (nextId_ == std::numeric_limits<int32_t>::max()) {
        engine::Log::Warning("desktop notifications: no ids left for this run");
        return -1;
    }
    const int32_t id = nextId_++;
    // Looked up before the mutex is taken, so the worker is not held up by the file system.
    std::string iconFile = IconFile(notification.largeIcon);
    {
        std::lock_guard lock(shared_->mutex);
        // An empty icon name asks for no picture and is not logged; a name that finds none is
        // logged once.
        if (iconFile.empty() && !notification.largeIcon.empty() &&
            shared_->missingIconsLogged.insert(notification.largeIcon).second) {
            engine::Log::Warning("desktop notifications: no picture for the icon \"" +
                                 notification.largeIcon + "\"");
        }
        shared_->waiting.push_back({id, notification, std::move(iconFile)});
        ++shared_->nudges;
    }
    shared_->wake.notify_all();
    StartWorker();
    return id;
}

// Removes the entry only while it still waits; an unknown id changes nothing in the list. The
// nudge stops the worker sleeping towards an entry that is gone.
void DesktopNotifications::Cancel(int32_t id) {
    {
        std::lock_guard lock(shared_->mutex);
        std::erase_if(shared_->waiting, [id](const Waiting& entry) { return entry.id == id; });
        ++shared_->nudges;
    }
    shared_->wake.notify_all();
}

void DesktopNotifications::ClockChanged() {
    {
        std::lock_guard lock(shared_->mutex);
        ++shared_->nudges;
    }
    shared_->wake.notify_all();
}

NoticeUrgency DesktopNotifications::UrgencyOf(int32_t importance) {
    return importance < 3 ? NoticeUrgency::Low : NoticeUrgency::Normal;
}

std::string DesktopNotifications::IconFile(std::string_view iconName) {
    if (iconName.empty()) {
        return {};
    }
    const engine::Result<std::filesystem::path> file =
        engine::Resources::Locate(std::string(kIconFolder) + std::string(iconName));
    if (!file) {
        return {};
    }
    // The error_code overload reports failure without throwing, so a path that cannot be made
    // absolute just means no picture.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(*file, error);
    return error ? std::string() : absolute.string();
}

}  // namespace services::notifications
