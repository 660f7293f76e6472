#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// One run of the game's executable with arguments and extra environment, its output kept in
// a file for the test's failure message.
struct GameRun {
    int exitCode = -1;  // -1: it did not end by itself in time and was stopped
    std::string output;
};

GameRun RunGame(const std::vector<std::string>& arguments,
                const std::vector<std::pair<std::string, std::string>>& environment,
                const std::filesystem::path& outputFile, int watchdogSeconds);
