/*
 * Turns a reply into one line of text, adding from a JSON error body only those parts that are
 * there and are strings.
 */
#include "services/http/HttpExchange.h"

#include <nlohmann/json.hpp>

namespace services::http {

std::string DescribeFailure(const HttpReply& reply) {
    if (reply.outcome != HttpReply::Outcome::Answered) {
        return reply.error;
    }
    std::string text = "HTTP " + std::to_string(reply.status);
    // Our server's failures are {"error": {"status": "NOT_FOUND", "message": "..."}}.
    const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
    // Parsing runs with exceptions off, so an empty or HTML body yields a discarded value that is
    // no object, and the text stays at, say, "HTTP 502".
    if (body.is_object() && body.contains("error") && body["error"].is_object()) {
        const nlohmann::json& error = body["error"];
        if (error.contains("status") && error["status"].is_string()) {
            text += " " + error["status"].get<std::string>();
        }
        if (error.contains("message") && error["message"].is_string()) {
            text += ": " + error["message"].get<std::string>();
        }
    }
    return text;
}

}  // namespace services::http
