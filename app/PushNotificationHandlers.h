#pragma once

#include "services/analytics/PushHandlers.h"

// The four handlers the event-analytics object gives the push manager: push received, push
// opened, push token failed, push token received. They are NotificationsManager's once the
// notifications come; until then each does nothing.
services::analytics::PushHandlers PushNotificationHandlers();
