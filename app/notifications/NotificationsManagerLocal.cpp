#include <string>
#include <string_view>
#include <vector>

#include "app/notifications/LocalNotificationsIds.h"
#include "app/notifications/LocalNotificationsIdsFile.h"
#include "app/notifications/LocalNotificationsTexts.h"
#include "app/notifications/NotificationsManager.h"
#include "engine/core/Engine.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Log.h"
#include "services/ServiceHub.h"

namespace {

constexpr std::string_view kLogPrefix = "NotificationsManager: ";
// Image resources the game ships for the notifications service.
constexpr std::string_view kSmallIcon = "notification_small";
constexpr std::string_view kLargeIcon = "notification_large";
// The service's default importance, and its high one.
constexpr int32_t kDefaultImportance = 3;
constexpr int32_t kHighImportance = 4;
// A notification the player reads while the game could be played: 09:00 up to 21:59.
constexpr int kFirstDayHour = 9;
constexpr int kLastDayHour = 21;

void Warn(const std::string& text) {
    engine::Log::Warning(std::string(kLogPrefix) + text);
}

// The ids the last pause recorded, or none when the file is missing or is not ours; either
// way the file is gone afterwards, so an unreadable one cannot stand in the way of the next.
LocalNotificationsIds TakeRecordedIds() {
    engine::DataFolder& folder = engine::DataFolder::Default();
    const std::string_view name = LocalNotificationsIdsFile::kFileName;
    folder.RemoveStaleTemporaries(name);
    LocalNotificationsIds ids;
    if (!folder.Exists(name)) {
        return ids;
    }
    const engine::Result<engine::Bytes> bytes = folder.Read(name);
    if (!bytes) {
        Warn("the scheduled notifications cannot be read (" + bytes.error() +
             "); none are cancelled");
    } else if (auto read = LocalNotificationsIdsFile::Read(*bytes); !read) {
        Warn("the scheduled notifications' file is not one of ours (" + read.error().message +
             "); none are cancelled");
    } else {
        ids = std::move(read).value();
    }
    if (const engine::Status deleted = folder.Delete(name); !deleted) {
        Warn("the scheduled notifications' file cannot be deleted: " + deleted.error());
    }
    return ids;
}

}  // namespace

void NotificationsManager::RegisterNotificationsChannels() {
    RegisterNotificationsChannelsPlatform();
}

void NotificationsManager::RegisterNotificationsChannelsPlatform() {
    using Texts = LocalNotificationsTexts;
    struct Channel {
        std::string_view id;
        int32_t importance;
    };
    // Gifts are the only ones that may interrupt the player.
    constexpr Channel kChannels[] = {
        {Texts::daylyRewardsChannel, kDefaultImportance},
        {Texts::livesChannel, kDefaultImportance},
        {Texts::specialGiftsChannel, kHighImportance},
        {Texts::missionsChannel, kDefaultImportance},
    };
    services::notifications::LocalNotifications& service = services::ServiceHub::Notifications();
    for (const Channel& channel : kChannels) {
        service.RegisterChannel(
            {std::string(channel.id), std::string(Texts::Of(Texts::channelsTitles, channel.id)),
             std::string(Texts::Of(Texts::channelsDescryptions, channel.id)), channel.importance});
    }
}

void NotificationsManager::CancelLocalNotificationsWhenApplicationDidBecomeActive() {
    CancelLocalNotificationsPlatform(TakeRecordedIds());
}

int32_t NotificationsManager::SetLocalNotificationPlatform(const std::string& title,
                                                           const std::string& message,
                                                           const std::string& channelId,
                                                           int32_t delayTime) {
    services::notifications::LocalNotification notification;
    notification.title = title;
    notification.text = message;
    notification.fireTime =
        engine::Engine::Get().wallClock().Now() + engine::TimeSpan(0, 0, 0, delayTime);
    notification.smallIcon = std::string(kSmallIcon);
    notification.largeIcon = std::string(kLargeIcon);
    notification.channelId = channelId;
    return services::ServiceHub::Notifications().Schedule(notification);
}

// Fired or not: the service takes an id it no longer waits on as well.
void NotificationsManager::CancelLocalNotificationsPlatform(const LocalNotificationsIds& ids) {
    services::notifications::LocalNotifications& service = services::ServiceHub::Notifications();
    for (const int32_t id : ids.Get()) {
        engine::Log::Info(std::string(kLogPrefix) + "cancelled notification " + std::to_string(id));
        service.Cancel(id);
    }
}

bool NotificationsManager::CheckTime(int64_t delayTime) {
    const engine::DateTime at =
        engine::Engine::Get().wallClock().Now() + engine::TimeSpan(0, 0, 0, delayTime);
    return at.Hour() >= kFirstDayHour && at.Hour() <= kLastDayHour;
}
