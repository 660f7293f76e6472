#pragma once

#include <filesystem>

namespace engine {

// A fresh, empty data folder for one test: points DataFolder::Default() at a new temporary
// folder and, when it goes, points it back and removes the folder with what is in it. Tests
// that save or load the player's files make one, so that parallel tests never share files
// and none touches the real home folder. Writes still waiting in the file worker for the
// folder are dropped with it.
class TempDataFolder {
public:
    TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    ~TempDataFolder();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace engine
