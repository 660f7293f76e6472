/*
 * Fills the push handler table with NotificationsManager's functions; no object is captured, so
 * the table can be copied and kept freely.
 */
#include "app/PushNotificationHandlers.h"

#include "app/notifications/NotificationsManager.h"

services::analytics::PushHandlers PushNotificationHandlers() {
    services::analytics::PushHandlers handlers;
    handlers.received = &NotificationsManager::PushReceived;
    handlers.opened = &NotificationsManager::PushOpened;
    handlers.tokenFailed = &NotificationsManager::PushTokenFailed;
    handlers.tokenReceived = &NotificationsManager::PushTokenReceived;
    return handlers;
}
