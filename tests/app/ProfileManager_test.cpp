#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProfileFile.h"
#include "app/ProfileManager.h"
#include "engine/core/Engine.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Log.h"
#include "tests/app/ProfileStreamEdit.h"

namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::Log;
using engine::nrbf::Value;

class ProfileManagerTest : public ::testing::Test {
protected:
    ProfileManagerTest() {
        Log::SetStderrEnabled(false);
        sink = Log::AddSink([this](Log::Level level, std::string_view text) {
            if (level != Log::Level::Info) {
                logged.emplace_back(text);
            }
        });
        engine.wallClock().SetNow(DateTime(2024, 3, 5, 14, 30, 0));
        manager.ClearProfile();
    }
    ~ProfileManagerTest() override {
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
    }

    static engine::DataFolder& Folder() { return engine::DataFolder::Default(); }
    static std::vector<uint8_t> FileBytes() {
        const auto bytes = Folder().Read(ProfileFile::kFileName);
        EXPECT_TRUE(bytes.ok()) << bytes.error();
        return bytes.ok() ? *bytes : std::vector<uint8_t>{};
    }
    static void PutFile(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(Folder().WriteAtomic(ProfileFile::kFileName, bytes).ok());
    }
    // The copies of unreadable profiles in the data folder, by name.
    std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("profile1.dat.damaged-")) {
                names.push_back(name);
            }
        }
        return names;
    }

    engine::TempDataFolder folder;
    engine::Engine engine;
    ProfileManager& manager = ProfileManager::instance();
    std::vector<std::string> logged;  // warnings and errors
    int sink = 0;
};

TEST_F(ProfileManagerTest, FirstStartCreatesTheFileAndLaterStartsReadItBack) {
    ASSERT_TRUE(manager.Load()) << "no file: the first run ever";
    EXPECT_EQ(manager.profile, Profile());
    const ProfileFile created = profile_test::ReadOk(FileBytes());
    EXPECT_EQ(created.profile, Profile());
    EXPECT_EQ(created.profile.loseLiveTimestamp.ToBinaryRaw(),
              Profile().loseLiveTimestamp.ToBinaryRaw());

    manager.profile.coins = 555;
    manager.profile.mapChests = {2, 5};
    manager.profile.levelStats[3] = {true, 2, 4'000, 1};
    manager.profile.pendingWebhookRewards = {{{{6, 90}}}};
    ASSERT_TRUE(manager.Save());

    manager.ClearProfile();
    EXPECT_FALSE(manager.Load()) << "the file is there: not a first run";
    EXPECT_EQ(manager.profile.coins, 555);
    EXPECT_EQ(manager.profile.mapChests, (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(manager.profile.GetMaxLevel(), 3);
    EXPECT_EQ(manager.profile.pendingWebhookRewards.size(), 1u);
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(ProfileManagerTest, AProfileLoadedAndSavedUnchangedKeepsItsBytes) {
    Profile played;
    played.mapChests = {4, 8};
    played.loseLiveTimestamp = DateTime(2023, 7, 1, 9, 0, 0, engine::DateTimeKind::Utc);
    // A list whose array outgrew its items, as after removals.
    const std::vector<uint8_t> stream =
        profile_test::EditedStream(played, [](profile_test::Edit& e) {
            e.SetElements(e.ItemsOf("mapChests"), engine::nrbf::Int32Values({{4, 8, 0, 0, 0, 0}}));
            e.Member(e.Object(e.Member("mapChests").reference()), "_version") = Value::Int32(17);
        });
    PutFile(stream);
    ASSERT_FALSE(manager.Load());
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(FileBytes(), stream);
}

TEST_F(ProfileManagerTest, AShorterProfileOverALongerFileLoadsTheNewValues) {
    manager.profile.onlineProfileId = std::string(300, 'x');
    manager.profile.mapChests.assign(200, 7);
    ASSERT_TRUE(manager.Save());
    const std::vector<uint8_t> longer = FileBytes();

    manager.ClearProfile();
    manager.profile.coins = 7;
    ASSERT_TRUE(manager.Save());
    const std::vector<uint8_t> shorter = FileBytes();
    ASSERT_LT(shorter.size(), longer.size()) << "the file is replaced whole, with no old tail";

    // A file the game rewrote in place without cutting it: the old tail stays behind the end.
    std::vector<uint8_t> overwritten = shorter;
    overwritten.insert(overwritten.end(),
                       longer.begin() + static_cast<std::ptrdiff_t>(shorter.size()), longer.end());
    for (const auto& bytes : {shorter, overwritten}) {
        SCOPED_TRACE(bytes.size());
        PutFile(bytes);
        manager.ClearProfile();
        EXPECT_FALSE(manager.Load());
        EXPECT_EQ(manager.profile.coins, 7);
        EXPECT_EQ(manager.profile.onlineProfileId, "");
        EXPECT_TRUE(manager.profile.mapChests.empty());
    }
    EXPECT_TRUE(DamagedCopies().empty());
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(ProfileManagerTest, AnUnreadableFileIsMovedAsideAndTheGameStartsOverWithoutAFirstRun) {
    Profile played;
    played.coins = 4'321;
    const std::vector<uint8_t> whole = profile_test::StreamOf(played);
    const std::vector<std::vector<uint8_t>> damaged = {
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'f', 'i', 'l', 'e'},
        {},
        std::vector<uint8_t>(whole.begin(),
                             whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)),
        profile_test::EditedStream(
            played,
            [](profile_test::Edit& e) { e.g.layouts[e.Root().layout].name = "LevelDefinition"; }),
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        logged.clear();
        engine.wallClock().Advance(engine::TimeSpan::FromMinutes(1));
        PutFile(damaged[i]);
        manager.profile.coins = 1;

        EXPECT_FALSE(manager.Load()) << "the player has played before";
        EXPECT_EQ(manager.profile, Profile());
        const std::string aside =
            "profile1.dat.damaged-20240305-143" + std::to_string(i + 1) + "00";
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("moved to /" + aside), std::string::npos) << logged[0];
        EXPECT_EQ(DamagedCopies(), std::vector<std::string>{aside}) << "one copy is kept";
        const auto copy = Folder().Read(aside);
        ASSERT_TRUE(copy.ok()) << copy.error();
        EXPECT_EQ(*copy, damaged[i]);
        // The new profile is saved at once, so the next start reads it.
        EXPECT_EQ(profile_test::ReadOk(FileBytes()).profile, Profile());
    }
}

TEST_F(ProfileManagerTest, AMendedFileLoadsWithAWarningAndStaysWhereItIs) {
    Profile played;
    played.coins = 4'321;
    PutFile(profile_test::EditedStream(played, [](profile_test::Edit& e) {
        e.SetElements(e.ArrayOf("powerups"), engine::nrbf::Int32Values({{9, 8, 7}}));
    }));
    EXPECT_FALSE(manager.Load());
    EXPECT_EQ(manager.profile.coins, 4'321);
    EXPECT_EQ(manager.profile.powerups, (std::array<int32_t, 5>{9, 8, 7, 2, 2}));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("powerups had 3 entries"), std::string::npos) << logged[0];
    EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(ProfileManagerTest, AFailedSaveIsLoggedAndReported) {
    ASSERT_TRUE(manager.Load());
    // A data folder that cannot be made: its path is taken by a file.
    const fs::path blocked = folder.path() / "blocked";
    std::ofstream(blocked) << "x";
    Folder().SetRoot(blocked);
    manager.profile.coins = 9;
    EXPECT_FALSE(manager.Save());
    Folder().SetRoot(folder.path());

    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("cannot save the profile"), std::string::npos) << logged[0];
}

}  // namespace
