#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "server/ServerSettings.h"

namespace server {

// The command line of quillmere-server (server/README.md lists it).
struct ServerOptions {
    ServerSettings settings;
    // Empty: the SQLite file in the data folder. See OpenStorage.
    std::string db;
    std::filesystem::path dataFolder;
    bool help = false;
};

// The folder the server keeps its SQLite file in when no --data is given: "server" in the
// game's data folder ($QUILLMERE_DATA_HOME, else $XDG_DATA_HOME/quillmere, else
// ~/.local/share/quillmere).
std::filesystem::path DefaultServerDataFolder();

// The options of `args` (the arguments after the program's name), or nullopt with `error` set.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error);

std::string ServerUsage();

}  // namespace server
