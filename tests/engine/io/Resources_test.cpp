/*
 * Checks how packaged files are found by a relative path, with or without their extension, first
 * in the data folder and then in added search roots. Resources keeps its roots in static state, so
 * each test sets the root before it starts and clears everything afterwards; otherwise one test's
 * folders would answer the next one's lookups.
 */
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/headless/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

// The stream is a temporary that closes at the end of its statement, so the file is complete on
// return. Binary mode keeps the bytes as given.
void WriteFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A packaged data folder with a secret file beside it that no path may reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path base = scratch.path();
        WriteFile(base / "secret.txt", "outside");
        // The explicit length is needed because the content starts with a null byte; as a plain C
        // string it would be empty.
        WriteFile(root / "Levels" / "level1.bytes", std::string("\x00\x01\x02", 3));
        WriteFile(root / "Localization" / "game_en.txt", "\xEF\xBB\xBFkey;Play");
        WriteFile(root / "Missions" / "missions.json", "[]");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::ClearSearchRoots();
        Resources::SetRoot({});
    }

    engine::TempDataFolder scratch;
    // Must stay declared after scratch, since members are initialised in order of declaration and
    // this one uses its path.
    fs::path root = scratch.path() / "data";
};

TEST_F(ResourcesTest, FindsFilesWithOrWithoutTheirExtension) {
    const auto level = Resources::LoadBytes("Levels/level1");
    ASSERT_TRUE(level) << level.error();
    EXPECT_EQ(*level, (engine::Bytes{0, 1, 2}));
    EXPECT_TRUE(Resources::LoadBytes("Levels/level1.bytes"));
    EXPECT_TRUE(Resources::Exists("Missions/missions"));
    // The byte order mark some editors add is not part of the text.
    EXPECT_EQ(Resources::LoadText("Localization/game_en").value_or(""), "key;Play");
}

TEST_F(ResourcesTest, MissingResourceIsAnAnswerNotACrash) {
    const auto missing = Resources::LoadText("Levels/level999");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("Levels/level999"), std::string::npos);
    EXPECT_FALSE(Resources::Exists("Levels"));  // a folder is no resource
    // A root that does not exist can be set; the failure comes with the load, as an ordinary
    // error.
    Resources::SetRoot(root / "nowhere");
    EXPECT_FALSE(Resources::LoadBytes("Levels/level1"));
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheDataFolderAreRefused) {
    // The third path names a file that exists inside the data folder, yet is refused for being
    // absolute. "../secret" would find secret.txt through the extension search if it got past the
    // check.
    const std::string refused[] = {
        "",
        "/etc/passwd",
        (root / "Levels/level1.bytes").string(),
        "../secret",
        "../secret.txt",
        "Levels/../../secret",
        "Levels/..",
        "./Levels/level1",
        "Levels//level1",
        "Levels/",
        "Levels\\level1",
        std::string("Levels/level1\0.txt", 18),
        "Levels/level1\n",
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::IsValidPath(path));
        EXPECT_FALSE(Resources::LoadBytes(path));
        EXPECT_FALSE(Resources::Exists(path));
    }
}

// Art made at build time sits in a second folder; a file an artist drops into the data folder
// must win over the one made from source.
TEST_F(ResourcesTest, SearchRootsAreReadAfterTheDataFolderInOrder) {
    const fs::path generated = scratch.path() / "generated";
    const fs::path extra = scratch.path() / "extra";
    WriteFile(generated / "Chips" / "chip1.png", "made");
    WriteFile(generated / "Missions" / "missions.json", "made");
    WriteFile(extra / "Chips" / "chip1.png", "extra");
    WriteFile(extra / "Chips" / "chip2.png", "extra");
    Resources::AddSearchRoot(generated);
    Resources::AddSearchRoot(extra);
    // A folder added twice keeps its first place and an empty one is ignored, so four calls leave
    // two search roots behind the data folder.
    Resources::AddSearchRoot(generated);
    Resources::AddSearchRoot({});
    EXPECT_EQ(Resources::SearchRoots(), (std::vector<fs::path>{root, generated, extra}));

    // chip1 is in both added folders and the earlier one wins; chip2 is found in the later one
    // alone; missions.json comes from the data folder although generated has one too.
    EXPECT_EQ(Resources::LoadText("Chips/chip1").value_or(""), "made");
    EXPECT_EQ(Resources::LoadText("Chips/chip2.png").value_or(""), "extra");
    EXPECT_EQ(Resources::LoadText("Missions/missions").value_or(""), "[]");
    // Paths are checked before any folder is read.
    EXPECT_FALSE(Resources::Exists("../generated/Chips/chip1.png"));

    // Clearing drops the added folders and keeps the data folder itself.
    Resources::ClearSearchRoots();
    EXPECT_FALSE(Resources::Exists("Chips/chip1"));
    EXPECT_EQ(Resources::SearchRoots(), (std::vector<fs::path>{root}));
}

}  // namespace
