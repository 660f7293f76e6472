#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/NotificationRewardItem.h"
#include "services/analytics/PushHandlers.h"

class LocalNotificationsIds;

// The game's notifications, with no state of its own: the four channels at start-up, the
// lives, daily-reward and mission notifications scheduled when the game goes to the background
// (their ids kept in "/notifications.dat") and cancelled when it comes back, and the pushes of
// the event-analytics service's push manager, whose rewards wait in the application object
// until the title screen or the map grants them.
class NotificationsManager {
public:
    static void RegisterNotificationsChannels();
    static void RegisterNotificationsChannelsPlatform();

    static void SetLocalNotificationsOnApplicationPause();
    static void CancelLocalNotificationsWhenApplicationDidBecomeActive();

    // Schedules one notification `delayTime` seconds from now on `channelId`; the service's id.
    static int32_t SetLocalNotificationPlatform(const std::string& title,
                                                const std::string& message,
                                                const std::string& channelId, int32_t delayTime);
    static void CancelLocalNotificationsPlatform(const LocalNotificationsIds& ids);
    // The local hour `delayTime` seconds from now is 9 to 21.
    static bool CheckTime(int64_t delayTime);

    // The push manager's handlers; they may be called on any thread.
    static void PushReceived(const services::analytics::PushData& pushAdditionalData);
    static void PushOpened(const services::analytics::PushMessage& message,
                           const std::string& actionButton);
    static void PushTokenReceived(const std::string& pushToken);
    static void PushTokenFailed(const std::string& error);
    static void ResolveNotificationReward(const services::analytics::PushData& data);

    // Pays `rewards` into the profile with one delta each and saves once. The caller has
    // cleared the application object's flag and shows the rewards itself.
    static void GrantRewards(const std::vector<NotificationRewardItem>& rewards);
};
