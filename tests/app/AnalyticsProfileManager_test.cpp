/*
 * Checks how the analytics profile survives a save and a load: a missing or unreadable file gives
 * a default record that is saved at once, and saved values come back unchanged. The manager is one
 * instance for the whole process, so the fixture resets its profile, and a temporary data folder
 * holds the file. The tests change the profile in memory, call Save or Load, then decode the
 * file's bytes apart from the manager, so memory and disk are compared separately. A log sink
 * collects warnings and errors, which lets a test demand silence or exactly one message.
 */
#include "app/AnalyticsProfileManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/AnalyticsProfileFile.h"
#include "app/ProfileFile.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/platform/Log.h"
#include "tests/app/ProfileStreamEdit.h"

namespace {

using engine::Log;
using engine::nrbf::BinaryType;
using engine::nrbf::PrimitiveType;

class AnalyticsProfileManagerTest : public ::testing::Test {
protected:
    AnalyticsProfileManagerTest() {
        Log::SetStderrEnabled(false);
        sink = Log::AddSink([this](Log::Level level, std::string_view text) {
            if (level != Log::Level::Info) {
                // The text is a view that need not outlive this call, so a copy is kept.
                logged.emplace_back(text);
            }
        });
        manager.profile = AnalyticsProfile();
    }
    ~AnalyticsProfileManagerTest() override {
        // The sink captured this fixture, so it has to go before the members do; a later log line
        // would otherwise write into a destroyed vector.
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
    }

    static engine::DataFolder& Folder() { return engine::DataFolder::Default(); }
    static std::vector<uint8_t> FileBytes() {
        const auto bytes = Folder().Read(AnalyticsProfileFile::kFileName);
        EXPECT_TRUE(bytes.ok()) << bytes.error();
        return bytes.ok() ? *bytes : std::vector<uint8_t>{};
    }
    static AnalyticsProfile Stored() {
        const auto read = AnalyticsProfileFile::Read(FileBytes());
        EXPECT_TRUE(read.ok()) << read.error().message;
        // The fallback for a failed read has experiment -1, which no test here expects, so it
        // cannot pass for a correct record by chance.
        return read.ok() ? *read : AnalyticsProfile{true, true, true, -1};
    }

    engine::TempDataFolder folder;
    AnalyticsProfileManager& manager = AnalyticsProfileManager::instance();
    std::vector<std::string> logged;  // warnings and errors
    int sink = 0;
};

TEST_F(AnalyticsProfileManagerTest, FirstStartSavesThreeUnreportedMilestonesAndNoGroup) {
    // A value for Load to overwrite: if Load left memory alone, the 2 would remain and the
    // comparison with 0 would fail.
    manager.profile.experiment = 2;
    ASSERT_TRUE(manager.Load()) << "no file yet";
    EXPECT_EQ(manager.profile, (AnalyticsProfile{false, false, false, 0}));
    EXPECT_EQ(Stored(), manager.profile);

    // The record as .NET lays it out: three Boolean members, then one Int32, in the game's
    // library.
    const engine::nrbf::Graph g = profile_test::GraphOf(FileBytes());
    const auto& layout = g.LayoutOf(*g.ClassAt(g.root));
    EXPECT_EQ(layout.name, "AnalyticsProfile");
    ASSERT_TRUE(layout.library.has_value());
    EXPECT_EQ(g.libraries.at(*layout.library), ProfileFile::kGameLibrary);
    const std::vector<std::pair<std::string, PrimitiveType>> members = {
        {"first5MinutesReported", PrimitiveType::Boolean},
        {"first10MinutesReported", PrimitiveType::Boolean},
        {"first15MinutesReported", PrimitiveType::Boolean},
        {"experiment", PrimitiveType::Int32},
    };
    ASSERT_EQ(layout.members.size(), members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(layout.members[i].name, members[i].first);
        EXPECT_EQ(layout.members[i].type.binaryType, BinaryType::Primitive);
        EXPECT_EQ(layout.members[i].type.primitive, members[i].second);
    }

    // The group drawn and a milestone reported, then the next start.
    manager.profile.experiment = 2;
    manager.profile.first10MinutesReported = true;
    ASSERT_TRUE(manager.Save());
    // Memory is cleared between Save and Load, so the values compared below can only have come
    // from the file.
    manager.profile = AnalyticsProfile();
    // Load returns true only when it found no file, so this second start gives false although it
    // succeeds.
    EXPECT_FALSE(manager.Load());
    EXPECT_EQ(manager.profile, (AnalyticsProfile{false, true, false, 2}));
    // The message is evaluated only on failure, when the vector has a first element to show.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(AnalyticsProfileManagerTest, EverySaveWritesTheSameNumberOfBytes) {
    // The two integer limits are here because an encoding that varied with the value would give
    // them another length than 0 or 1.
    const std::vector<AnalyticsProfile> profiles = {
        {false, false, false, 0},       {true, true, true, 2},         {true, false, true, 1},
        {false, false, false, INT_MAX}, {false, true, false, INT_MIN},
    };
    std::vector<size_t> sizes;
    for (const AnalyticsProfile& p : profiles) {
        manager.profile = p;
        ASSERT_TRUE(manager.Save());
        sizes.push_back(FileBytes().size());
        EXPECT_EQ(Stored(), p);
    }
    // The expected vector repeats the first size five times, so one differing save fails the
    // comparison.
    EXPECT_EQ(sizes, std::vector<size_t>(profiles.size(), sizes.front()));
}

TEST_F(AnalyticsProfileManagerTest, AnUnreadableFileGivesANewRecordSavedAtOnce) {
    manager.profile = {true, true, false, 1};
    ASSERT_TRUE(manager.Save());
    const std::vector<uint8_t> whole = FileBytes();
    // Four kinds of damage: a byte that starts no valid stream, an empty file, a stream cut ten
    // bytes short, and a well-formed stream holding another class.
    const std::vector<std::vector<uint8_t>> damaged = {
        {'x'},
        {},
        std::vector<uint8_t>(whole.begin(), whole.end() - 10),
        // A player profile is no analytics profile.
        profile_test::StreamOf(Profile()),
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        // Each case expects exactly one message, so those of the case before must go.
        logged.clear();
        ASSERT_TRUE(Folder().WriteAtomic(AnalyticsProfileFile::kFileName, damaged[i]).ok());
        // Every field differs from the default, so a Load that kept the old record would be
        // noticed.
        manager.profile = {true, true, true, 2};

        EXPECT_FALSE(manager.Load()) << "there was a file";
        EXPECT_EQ(manager.profile, AnalyticsProfile());
        EXPECT_EQ(Stored(), AnalyticsProfile());
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("the analytics profile cannot be read"), std::string::npos)
            << logged[0];
    }
}

}  // namespace
