/*
 * Translates a finished HTTP exchange into a result the game can act on. Both readers sort the
 * outcome with StatusOf first and return early with DescribeFailure's text unless it is Completed.
 * Only then do they parse the body and check its shape, and a wrong shape turns Completed back
 * into Faulted.
 */
#include "services/backend/BackendReplies.h"

#include <string>

#include <nlohmann/json.hpp>

namespace services::backend {

namespace {

CallStatus StatusOf(const http::HttpReply& reply) {
    if (reply.outcome == http::HttpReply::Outcome::Aborted) {
        return CallStatus::Cancelled;
    }
    return reply.Succeeded() ? CallStatus::Completed : CallStatus::Faulted;
}

// The pointer reaches into the object, so it is good only while that object lives unchanged. Null
// means either missing or not a text.
const std::string* TextAt(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? &found->get_ref<const std::string&>()
                                                       : nullptr;
}

}  // namespace

FunctionResult ReadFunctionReply(const http::HttpReply& reply) {
    FunctionResult result;
    result.status = StatusOf(reply);
    if (result.status != CallStatus::Completed) {
        result.error = http::DescribeFailure(reply);
        return result;
    }
    nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
    // A body that failed to parse is not an object either, so it ends here too, and the error text
    // tells the cases apart. {"result": null} passes, since only the key's presence is asked.
    if (!body.is_object() || !body.contains("result")) {
        result.status = CallStatus::Faulted;
        result.unreadable = true;
        result.error = body.is_discarded() ? "the reply is not JSON" : "the reply holds no result";
        return result;
    }
    result.result = std::move(body["result"]);
    return result;
}

SignInReply ReadSignInReply(const http::HttpReply& reply) {
    SignInReply out;
    out.result.status = StatusOf(reply);
    if (out.result.status != CallStatus::Completed) {
        out.result.error = http::DescribeFailure(reply);
        return out;
    }
    const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
    const std::string* token = body.is_object() ? TextAt(body, "token") : nullptr;
    const std::string* userId = body.is_object() ? TextAt(body, "userId") : nullptr;
    const std::string* displayName = body.is_object() ? TextAt(body, "displayName") : nullptr;
    // The display name may be empty but must be there; the token and user id must also hold
    // something.
    if (token == nullptr || token->empty() || userId == nullptr || userId->empty() ||
        displayName == nullptr) {
        out.result.status = CallStatus::Faulted;
        out.result.error = "the sign-in reply is not one";
        return out;
    }
    BackendSession session;
    session.token = *token;
    session.user = {*userId, *displayName};
    // Copied before the session is moved from on the next line.
    out.result.user = session.user;
    out.session = std::move(session);
    return out;
}

}  // namespace services::backend
