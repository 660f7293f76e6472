#pragma once

namespace server {

// A social-network access token only reaches the social stand-in and the backend's token
// sign-in; a backend token only reaches the functions. Neither stands in for the other.
enum class TokenKind { Social, Backend };

inline const char* TokenKindName(TokenKind kind) {
    return kind == TokenKind::Social ? "social" : "backend";
}

}  // namespace server
