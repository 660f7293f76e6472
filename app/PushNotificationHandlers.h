#pragma once

#include "services/analytics/PushHandlers.h"

// The four handlers the event-analytics object gives the push manager: push received, push
// opened, push token failed, push token received, which are NotificationsManager's. They may
// be called on any thread.
services::analytics::PushHandlers PushNotificationHandlers();
