#pragma once

#include <string>

// The address of the game's own server (quillmere-server), such as "http://127.0.0.1:47110",
// without a slash at its end: the build's setting, or $QUILLMERE_SERVER_URL when that is set
// (services::http::GameServerSettings). Empty when the game has no server.
std::string ServerAddress();
