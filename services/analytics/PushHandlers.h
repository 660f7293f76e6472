#pragma once

#include <functional>
#include <map>
#include <string>

namespace services::analytics {

// A push message's additional data: texts by key.
using PushData = std::map<std::string, std::string>;

// A push message the player opened.
struct PushMessage {
    std::string title;
    std::string text;
    PushData additionalData;
};

// What the event-analytics service's push manager calls. Any of them may be empty; they may
// be called on any thread.
struct PushHandlers {
    std::function<void(const PushData& additionalData)> received;
    std::function<void(const PushMessage& message, const std::string& actionButton)> opened;
    std::function<void(const std::string& error)> tokenFailed;
    std::function<void(const std::string& token)> tokenReceived;
};

}  // namespace services::analytics
