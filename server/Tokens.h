#pragma once

#include <string>
#include <string_view>

namespace server {

// 256 random bits from the system's generator, as 64 lowercase hex digits. Throws
// std::runtime_error when the generator fails.
std::string NewToken();
// The SHA-256 of a token as 64 hex digits: what the storage keeps in the token's place, so a
// copy of the database signs nobody in.
std::string TokenHash(std::string_view token);
// Whether `text` could be a token this server issued (64 lowercase hex digits).
bool LooksLikeToken(std::string_view text);
// A new backend user id: 28 random letters and digits.
std::string NewUserId();

}  // namespace server
