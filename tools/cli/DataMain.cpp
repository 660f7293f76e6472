#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tools/DataCommand.h"

int main(int argc, char** argv) {
    // The command reports on stderr itself; the engine's log file belongs to the game.
    engine::Log::SetFileEnabled(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return DataCommand::Run(args, std::cout, std::cerr);
}
