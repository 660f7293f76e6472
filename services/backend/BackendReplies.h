#pragma once

#include <optional>

#include "services/backend/BackendService.h"
#include "services/backend/BackendSession.h"
#include "services/http/HttpExchange.h"

namespace services::backend {

// What the server's replies mean to the game. Only a request given up here is Cancelled; no
// reply, the time limit and a non-2xx status are Faulted, and so is a 2xx reply of the wrong
// shape, which is also `unreadable`. Error texts name the status and the server's message,
// never a token.

// POST /functions/<name>: a 2xx reply is {"result": ...}.
FunctionResult ReadFunctionReply(const http::HttpReply& reply);

// POST /auth/signInWithSocialToken: a 2xx reply is {"token", "userId", "displayName"}; the
// session it starts comes with a Completed result.
struct SignInReply {
    SignInResult result;
    std::optional<BackendSession> session;
};
SignInReply ReadSignInReply(const http::HttpReply& reply);

}  // namespace services::backend
