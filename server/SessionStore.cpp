/*
 * Hands out tokens, turns a presented token back into its account, and ends sessions. Storage sees
 * only TokenHash of the text, so all three paths must hash alike to reach the same row.
 */
#include "server/SessionStore.h"

#include <utility>

#include "server/FunctionError.h"
#include "server/Tokens.h"

namespace server {

SessionStore::SessionStore(ServerStorage& storage, MillisClock clock)
    : storage_(storage), clock_(std::move(clock)) {}

std::string SessionStore::Issue(TokenKind kind, const Account& account) {
    std::string token = NewToken();
    // Stored before it is returned: if AddToken throws, no caller holds a token that resolves to
    // nothing.
    storage_.AddToken(TokenHash(token), kind, account.socialId, clock_());
    return token;
}

Account SessionStore::Resolve(TokenKind kind, std::string_view token) {
    if (!LooksLikeToken(token)) {
        throw FunctionError(FailureKind::Unauthenticated, "no valid token");
    }
    auto account = storage_.FindTokenAccount(TokenHash(token), kind);
    if (!account) {
        throw FunctionError(FailureKind::Unauthenticated,
                            std::string("the token names no ") + TokenKindName(kind) + " session");
    }
    return *account;
}

void SessionStore::Revoke(std::string_view token) {
    if (LooksLikeToken(token)) {
        storage_.RemoveToken(TokenHash(token));
    }
}

}  // namespace server
