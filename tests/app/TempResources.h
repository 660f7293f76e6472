#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/Resources.h"

namespace testing_support {

// A fresh, empty packaged-data folder for one test: the game's resources are read from it
// until it goes, when the folder before comes back and this one is removed.
class TempResources {
public:
    TempResources() : previous_(engine::Resources::Root()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillmere-resources-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            root_ = pattern;
        }
        engine::Resources::SetRoot(root_.empty() ? "/nonexistent" : root_);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;
    ~TempResources() {
        engine::Resources::SetRoot(previous_);
        if (!root_.empty()) {
            std::error_code error;
            std::filesystem::remove_all(root_, error);
        }
    }

    // Writes a file at a path inside the folder ("Localization/game_de.txt").
    void Write(const std::string& path, const std::string& content) const {
        const std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

}  // namespace testing_support
