/*
 * Turns the text of one push into a payload, or into nothing plus a reason. Read checks the
 * members in turn and gives up at the first one of the wrong kind, while a missing member keeps
 * its default. The data entries are judged one by one, so a bad entry costs only itself and not
 * the push.
 */
#include "services/analytics/PushPayload.h"

#include <nlohmann/json.hpp>

namespace services::analytics {

namespace {

std::optional<PushPayload> Refuse(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return std::nullopt;
}

// The member `name` of `object` as a text, or false when it is there but is not one.
bool ReadText(const nlohmann::json& object, const char* name, std::string& text) {
    const auto member = object.find(name);
    // Missing is not wrong: the text stays as it was. A member that is there but null is refused
    // below.
    if (member == object.end()) {
        return true;
    }
    if (!member->is_string()) {
        return false;
    }
    text = member->get<std::string>();
    return true;
}

}  // namespace

std::optional<PushPayload> PushPayload::Read(std::string_view json, std::string* error) {
    // With exceptions off, malformed input comes back as a discarded value, so that is tested
    // before the kind.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        return Refuse(error, "not JSON");
    }
    if (!document.is_object()) {
        return Refuse(error, "not a JSON object");
    }
    PushPayload payload;
    if (!ReadText(document, "title", payload.message.title)) {
        return Refuse(error, "\"title\" is not a text");
    }
    if (!ReadText(document, "text", payload.message.text)) {
        return Refuse(error, "\"text\" is not a text");
    }
    if (const auto receivedOnly = document.find("receivedOnly"); receivedOnly != document.end()) {
        // A mistyped flag must not turn a push meant only to be received into an opened one.
        if (!receivedOnly->is_boolean()) {
            return Refuse(error, "\"receivedOnly\" is not true or false");
        }
        payload.receivedOnly = receivedOnly->get<bool>();
    }
    if (const auto data = document.find("data"); data != document.end()) {
        if (!data->is_object()) {
            return Refuse(error, "\"data\" is not an object");
        }
        for (const auto& [key, value] : data->items()) {
            if (value.is_string()) {
                payload.message.additionalData[key] = value.get<std::string>();
            } else {
                // For {"a": "1", "b": 2}, "a" goes into additionalData, "b" is listed here, and
                // the push is still returned.
                payload.unreadableKeys.push_back(key);
            }
        }
    }
    return payload;
}

}  // namespace services::analytics
