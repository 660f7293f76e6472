#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/headless/TempDataFolder.h"
#include "engine/io/Resources.h"
#include "engine/platform/Log.h"
#include "level/LevelDefinition.h"
#include "level/LevelFile.h"

namespace level_test {

// An 8 x 8 level the board can play and with no feature of the developer printout: every cell
// a tile with a random chip, creators on the top row, four colours, one objective.
inline LevelDefinition SoundLevel(int32_t dim = 8) {
    LevelDefinition level(dim);
    level.isTile.Fill(true);
    level.chipId.Fill(-1);
    for (int c = 0; c < dim; ++c) {
        level.chipCreator(0, c) = true;
    }
    level.availableChips = {1, 2, 3, 4};
    level.objective1 = {1001, 3000};
    level.moves = 25;
    level.star1 = 1000;
    level.star2 = 2000;
    level.star3 = 3000;
    return level;
}

inline std::vector<uint8_t> WriteOk(const LevelFile& file) {
    auto bytes = file.Write();
    EXPECT_TRUE(bytes.ok()) << bytes.error().message;
    return bytes.ok() ? std::move(bytes).value() : std::vector<uint8_t>{};
}

inline std::vector<uint8_t> WriteOk(const LevelDefinition& level) {
    return WriteOk(LevelFile{level, std::nullopt, {}, {}});
}

// Packaged data read from a fresh folder while it lives; the search for the real data folder
// comes back when it goes.
class TempPackagedData {
public:
    TempPackagedData() { engine::Resources::SetRoot(folder_.path()); }
    TempPackagedData(const TempPackagedData&) = delete;
    TempPackagedData& operator=(const TempPackagedData&) = delete;
    ~TempPackagedData() { engine::Resources::SetRoot({}); }

    // `path` inside the folder, extension included ("Levels/level3.bytes").
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) const {
        const std::filesystem::path file = folder_.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& path, const std::string& text) const {
        Write(path, std::vector<uint8_t>(text.begin(), text.end()));
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    engine::TempDataFolder folder_;
};

// The log's lines while it lives, kept off stderr.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetStderrEnabled(false);
        sink_ = engine::Log::AddSink([this](engine::Log::Level level, std::string_view text) {
            lines.push_back(std::string(engine::Log::LevelName(level)) + ": " + std::string(text));
        });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() {
        engine::Log::RemoveSink(sink_);
        engine::Log::SetStderrEnabled(true);
    }

    std::string Joined() const {
        std::string all;
        for (const auto& line : lines) {
            all += line + "\n";
        }
        return all;
    }

    std::vector<std::string> lines;

private:
    int sink_ = 0;
};

}  // namespace level_test
