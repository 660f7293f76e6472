#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace services::http {

// Where the game's own server is (quillmere-server: the backend and the social-network
// stand-in) and how long one call to it may take.
struct GameServerSettings {
    // "http://127.0.0.1:47110", without a trailing '/'; empty: the game has no server.
    std::string url;
    std::chrono::milliseconds callTimeout{15000};

    // The build's QUILLMERE_SERVER_URL and QUILLMERE_SERVER_CALL_TIMEOUT_SECONDS; the
    // environment's QUILLMERE_SERVER_URL, when set, takes the place of the build's address
    // (set but empty: no server), so that a player points a game at another server without a
    // new build.
    static GameServerSettings FromBuild();
    // An address the clients can use: http:// or https://, a host, no query; the trailing '/'
    // taken off. Nothing for anything else (logged by the caller).
    static std::optional<std::string> UsableUrl(std::string_view url);
};

}  // namespace services::http
