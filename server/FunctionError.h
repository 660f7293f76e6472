#pragma once

#include <stdexcept>
#include <string>

namespace server {

// Why a call was refused. Each kind is one HTTP status and one status word in the error body,
// so a client can tell a request it must not repeat (malformed, unauthenticated) from one that
// may work later (unavailable).
enum class FailureKind {
    InvalidArgument,  // 400: the body is not the form the call takes
    Unauthenticated,  // 401: no token, or a token that names nobody
    NotFound,         // 404: no such call, or no stored profile for the call to work on
    PayloadTooLarge,  // 413: the body is over the size cap
    Internal,         // 500: the server failed; nothing was stored
    Unavailable,      // 503: the database could not be reached; nothing was stored
};

int HttpStatusOf(FailureKind kind);
const char* StatusWordOf(FailureKind kind);

// Thrown by the rules and the routes for a call that must fail with nothing changed.
class FunctionError : public std::runtime_error {
public:
    FunctionError(FailureKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}

    FailureKind kind() const { return kind_; }

private:
    FailureKind kind_;
};

}  // namespace server
