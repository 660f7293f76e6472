#include "app/PushNotificationHandlers.h"

services::analytics::PushHandlers PushNotificationHandlers() {
    services::analytics::PushHandlers handlers;
    handlers.received = [](const services::analytics::PushData&) {};
    handlers.opened = [](const services::analytics::PushMessage&, const std::string&) {};
    handlers.tokenFailed = [](const std::string&) {};
    handlers.tokenReceived = [](const std::string&) {};
    return handlers;
}
