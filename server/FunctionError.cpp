/*
 * Translates a failure kind into the two forms an error reply needs, the HTTP status number and
 * the status word. A new kind needs a case in both switches.
 */
#include "server/FunctionError.h"

namespace server {

int HttpStatusOf(FailureKind kind) {
    switch (kind) {
        case FailureKind::InvalidArgument:
            return 400;
        case FailureKind::Unauthenticated:
            return 401;
        case FailureKind::NotFound:
            return 404;
        case FailureKind::PayloadTooLarge:
            return 413;
        case FailureKind::Internal:
            return 500;
        case FailureKind::Unavailable:
            return 503;
    }
    // Neither switch has a default; a value outside the enumerators ends up here and is answered
    // as an internal failure, as in StatusWordOf.
    return 500;
}

const char* StatusWordOf(FailureKind kind) {
    switch (kind) {
        case FailureKind::InvalidArgument:
            return "INVALID_ARGUMENT";
        case FailureKind::Unauthenticated:
            return "UNAUTHENTICATED";
        case FailureKind::NotFound:
            return "NOT_FOUND";
        case FailureKind::PayloadTooLarge:
            return "PAYLOAD_TOO_LARGE";
        case FailureKind::Internal:
            return "INTERNAL";
        case FailureKind::Unavailable:
            return "UNAVAILABLE";
    }
    return "INTERNAL";
}

}  // namespace server
