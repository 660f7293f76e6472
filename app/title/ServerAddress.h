#pragma once

#include <string>

// The address of the game's own server (quillmere-server), such as "http://127.0.0.1:47110",
// without a slash at its end: $QUILLMERE_SERVER_URL when it is set, else the loopback port
// `make server` starts it on.
std::string ServerAddress();
