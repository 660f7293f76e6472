#pragma once

#include <string>
#include <string_view>

#include "server/Account.h"
#include "server/ServerStorage.h"
#include "server/TokenKind.h"
#include "server/WallClock.h"

namespace server {

// The sessions of both sign-ins: a social-network access token from a sign-in by name, and a
// backend token from the backend's sign-in with that access token. Tokens are handed out once
// and kept only as hashes, so they survive a restart of the server (a device keeps its session)
// and are never written anywhere in the clear.
class SessionStore {
public:
    SessionStore(ServerStorage& storage, MillisClock clock);

    // A new token of `kind` for `account`.
    std::string Issue(TokenKind kind, const Account& account);
    // The account a token of `kind` signs in. Throws FunctionError(Unauthenticated) for a token
    // that is malformed, unknown, revoked or of the other kind.
    Account Resolve(TokenKind kind, std::string_view token);
    // Ends the session of `token` (a sign-out); an unknown token is already ended.
    void Revoke(std::string_view token);

private:
    ServerStorage& storage_;
    MillisClock clock_;
};

}  // namespace server
