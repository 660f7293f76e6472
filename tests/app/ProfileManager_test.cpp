/*
 * Drives the profile manager through real loads and saves in a temporary data folder and checks
 * what the player would end up with. A test typically builds bytes with the profile_test helpers,
 * puts them in place of the profile file, calls Load, and then compares three things: the profile
 * in memory, the copies left beside the file, and the warnings logged. Load returns true when
 * there was no file and false when there was one, even an unreadable one. The manager is a
 * singleton and the data folder a shared default, so the fixture resets the profile before each
 * test. The wall clock is set by hand, which makes the time stamps in copy names predictable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProfileFile.h"
#include "app/ProfileManager.h"
#include "engine/core/Engine.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileAccess.h"
#include "engine/io/FileWorker.h"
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
        // Info messages are dropped so that a test can demand an empty log, or exactly one entry,
        // after an ordinary load or save.
        sink = Log::AddSink([this](Log::Level level, std::string_view text) {
            if (level != Log::Level::Info) {
                logged.emplace_back(text);
            }
        });
        // Copy names carry this time: a copy made before the clock is advanced ends in
        // 20240305-143000.
        engine.wallClock().SetNow(DateTime(2024, 3, 5, 14, 30, 0));
        // The singleton outlives the fixture, so values set by an earlier test would otherwise
        // still be in it.
        manager.ClearProfile();
    }
    ~ProfileManagerTest() override {
        // The sink captures this and writes to logged. The destructor body runs before the members
        // are destroyed, so no message can reach a dead vector.
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
    }

    static engine::DataFolder& Folder() { return engine::DataFolder::Default(); }
    // A failed read marks the test as failed but lets it run on with an empty vector, since a
    // fatal assertion cannot be used in a function that returns a value.
    static std::vector<uint8_t> FileBytes() {
        const auto bytes = Folder().Read(ProfileFile::kFileName);
        EXPECT_TRUE(bytes.ok()) << bytes.error();
        return bytes.ok() ? *bytes : std::vector<uint8_t>{};
    }
    // A failed ASSERT here leaves this helper, not the calling test, which carries on with
    // whatever file is there.
    static void PutFile(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(Folder().WriteAtomic(ProfileFile::kFileName, bytes).ok());
    }
    // The copies of one kind beside the profile in the data folder, by name, oldest first.
    std::vector<std::string> Copies(std::string_view kind) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("profile1.dat" + std::string(kind))) {
                names.push_back(name);
            }
        }
        // Directory order is unspecified. The stamp has a fixed width, so sorting by name sorts by
        // time; within one second the bare name comes first, then -2, -3 and so on. This holds for
        // one-digit suffixes, as "-10" would sort before "-2".
        std::sort(names.begin(), names.end());
        return names;
    }
    // The copies of unreadable profiles.
    std::vector<std::string> DamagedCopies() const { return Copies(".damaged-"); }
    // The files as they were before a load mended them.
    std::vector<std::string> CopiesBeforeRepair() const { return Copies(".before-repair-"); }
    std::vector<uint8_t> CopyBytes(const std::string& name) const {
        const auto bytes = engine::file_access::ReadFile(folder.path() / name);
        EXPECT_TRUE(bytes.ok()) << bytes.error();
        return bytes.ok() ? *bytes : std::vector<uint8_t>{};
    }

    // Declared before engine, so it is constructed first and destroyed after it.
    engine::TempDataFolder folder;
    engine::Engine engine;
    ProfileManager& manager = ProfileManager::instance();
    std::vector<std::string> logged;  // warnings and errors
    // The handle from AddSink, needed to remove the same sink again.
    int sink = 0;
};

TEST_F(ProfileManagerTest, FirstStartCreatesTheFileAndLaterStartsReadItBack) {
    ASSERT_TRUE(manager.Load()) << "no file: the first run ever";
    EXPECT_EQ(manager.profile, Profile());
    // Nothing has called Save yet, so these bytes were written by Load itself.
    const ProfileFile created = profile_test::ReadOk(FileBytes());
    EXPECT_EQ(created.profile, Profile());
    EXPECT_EQ(created.profile.loseLiveTimestamp.ToBinaryRaw(),
              Profile().loseLiveTimestamp.ToBinaryRaw());

    manager.profile.coins = 555;
    manager.profile.mapChests = {2, 5};
    manager.profile.levelStats[3] = {true, 2, 4'000, 1};
    manager.profile.pendingWebhookRewards = {{{{6, 90}}}};
    ASSERT_TRUE(manager.Save());

    // Clearing first means the values checked below can come from the file alone.
    manager.ClearProfile();
    EXPECT_FALSE(manager.Load()) << "the file is there: not a first run";
    EXPECT_EQ(manager.profile.coins, 555);
    EXPECT_EQ(manager.profile.mapChests, (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(manager.profile.GetMaxLevel(), 3);
    EXPECT_EQ(manager.profile.pendingWebhookRewards.size(), 1u);
    // The streamed message is evaluated only when the check fails, which is when logged has an
    // entry, so front() is not called on an empty vector.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

// Saving must give back details of the stream that the profile's values do not show, here the
// spare room in a list's array and its version number.
TEST_F(ProfileManagerTest, AProfileLoadedAndSavedUnchangedKeepsItsBytes) {
    Profile played;
    played.mapChests = {4, 8};
    played.loseLiveTimestamp = DateTime(2023, 7, 1, 9, 0, 0, engine::DateTimeKind::Utc);
    // A list whose array outgrew its items, as after removals.
    const std::vector<uint8_t> stream =
        profile_test::EditedStream(played, [](profile_test::Edit& e) {
            // Six slots for two items: 4 and 8 are in use and the four zeros are spare. Only the
            // array changes, not the list's own count. A save that wrote a tight array of two
            // would fail the byte comparison.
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
    // Fatal because the next step takes an iterator at shorter.size() into longer, which is valid
    // only if longer reaches that far.
    ASSERT_LT(shorter.size(), longer.size()) << "the file is replaced whole, with no old tail";

    // A file the game rewrote in place without cutting it: the old tail stays behind the end.
    std::vector<uint8_t> overwritten = shorter;
    // The result is as long as the longer file: the whole shorter stream, then the longer one's
    // bytes from that offset on.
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
    // Bytes after the end of a complete stream do not count as damage.
    EXPECT_TRUE(DamagedCopies().empty());
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(ProfileManagerTest, AnUnreadableFileIsMovedAsideAndTheGameStartsOverWithoutAFirstRun) {
    Profile played;
    played.coins = 4'321;
    const std::vector<uint8_t> whole = profile_test::StreamOf(played);
    // Four ways to be unreadable: plain text, an empty file, the first half of a real stream, and
    // a well-formed stream whose root bears another class name.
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
        // One minute per pass gives each copy its own stamp, so no suffix is needed: pass 0 runs
        // at 14:31:00 and yields 143100, pass 3 yields 143400.
        engine.wallClock().Advance(engine::TimeSpan::FromMinutes(1));
        PutFile(damaged[i]);
        // A value no new profile has, so a Load that left the old profile in memory would fail the
        // comparison below.
        manager.profile.coins = 1;

        EXPECT_FALSE(manager.Load()) << "the player has played before";
        EXPECT_EQ(manager.profile, Profile());
        const std::string aside =
            "profile1.dat.damaged-20240305-143" + std::to_string(i + 1) + "00";
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("moved to /" + aside), std::string::npos) << logged[0];
        const std::vector<std::string> copies = DamagedCopies();
        EXPECT_EQ(copies.size(), i + 1) << "each damaged start keeps its copy";
        EXPECT_NE(std::find(copies.begin(), copies.end(), aside), copies.end());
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
        // SetElements also sets the array's length to 3, so the stream is consistent in itself and
        // is short only against the five powerups a profile holds.
        e.SetElements(e.ArrayOf("powerups"), engine::nrbf::Int32Values({{9, 8, 7}}));
    }));
    EXPECT_FALSE(manager.Load());
    EXPECT_EQ(manager.profile.coins, 4'321);
    // The three stored entries keep their places and the two missing ones are filled in as 2.
    EXPECT_EQ(manager.profile.powerups, (std::array<int32_t, 5>{9, 8, 7, 2, 2}));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("powerups had 3 entries"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("kept as /profile1.dat.before-repair-20240305-143000"),
              std::string::npos)
        << logged[0];
    EXPECT_TRUE(DamagedCopies().empty());
}

// Guards against false repairs: if a normal file were reported as mended, each start would log a
// warning and leave a copy.
TEST_F(ProfileManagerTest, AProfileTheGameWroteLoadsWithoutRepairsSoAnOrdinaryStartKeepsNoCopy) {
    ASSERT_TRUE(manager.Load());
    ASSERT_FALSE(manager.Load()) << "a new profile, as the first start saved it";
    // A long-played one, with every kind of member in use.
    manager.profile.onlineProfile = true;
    manager.profile.onlineProfileId = "backend-user-8731";
    manager.profile.coins = 987;
    manager.profile.loseLiveTimestamp = DateTime(2024, 3, 1, 8, 0, 0, engine::DateTimeKind::Local);
    manager.profile.realPlayTime = engine::TimeSpan::FromMinutes(95);
    manager.profile.levelStats[520] = {true, 3, 12'345, 4};
    manager.profile.lockTutorialForLevels = {1, 2, 4};
    manager.profile.mapChests.assign(9, 3);
    manager.profile.pendingWebhookRewards = {{{{1, 3}, {6, 90}}}, {}};
    ASSERT_TRUE(manager.Save());
    // A copy by value, since ClearProfile and Load change manager.profile in the loop.
    const Profile saved = manager.profile;
    // Loading and saving repeatedly would show a value that drifts a little on each round.
    for (int start = 0; start < 3; ++start) {
        manager.ClearProfile();
        ASSERT_FALSE(manager.Load());
        EXPECT_EQ(manager.profile, saved);
        ASSERT_TRUE(manager.Save());
    }
    EXPECT_TRUE(profile_test::ReadOk(FileBytes()).repairs.empty());
    EXPECT_TRUE(logged.empty()) << logged.front();
    EXPECT_TRUE(CopiesBeforeRepair().empty());
    EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(ProfileManagerTest, AMendedFileIsKeptAsItWasBeforeTheSaveThatWritesOverIt) {
    Profile played;
    played.coins = 4'321;
    // An older layout, without two members: each is listed, and the file is not "in order".
    const std::vector<uint8_t> older =
        profile_test::EditedStream(played, [](profile_test::Edit& e) {
            // Remove takes out both the layout entry and the value at the same index, so the
            // remaining members still line up.
            e.Remove("mana");
            e.Remove("rateLevels");
        });
    PutFile(older);
    ASSERT_FALSE(manager.Load());
    EXPECT_EQ(manager.profile.coins, 4'321);
    EXPECT_EQ(manager.profile.mana, 200) << "a new profile's value";
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("mana is missing"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("rateLevels is missing"), std::string::npos) << logged[0];

    const std::vector<std::string> kept = CopiesBeforeRepair();
    ASSERT_EQ(kept, std::vector<std::string>{"profile1.dat.before-repair-20240305-143000"});
    ASSERT_TRUE(manager.Save());
    // Save only hands the bytes over. After this wait the overwrite has happened, so the check of
    // the copy below would show if the save had touched it.
    ASSERT_TRUE(engine::FileWorker::Default().WaitDurable());
    EXPECT_NE(FileBytes(), older) << "the save wrote the whole layout";
    EXPECT_EQ(CopyBytes(kept[0]), older) << "the copy holds the file as it was";

    // Every later start that finds a mended file keeps its copy too, a few of them in all.
    for (int start = 0; start < 7; ++start) {
        PutFile(older);
        ASSERT_FALSE(manager.Load());
    }
    // All of one size and one second: the newest five are kept.
    const std::string first = kept[0];
    // The first load made the bare name and the seven in the loop made -2 to -8, eight in all. The
    // bare name, -2 and -3 were dropped, and their freed names were not used again.
    EXPECT_EQ(CopiesBeforeRepair(),
              (std::vector<std::string>{first + "-4", first + "-5", first + "-6", first + "-7",
                                        first + "-8"}));
    for (const std::string& name : CopiesBeforeRepair()) {
        EXPECT_EQ(CopyBytes(name), older) << name;
    }
    EXPECT_TRUE(DamagedCopies().empty());
}

// Missing members alone mean an older layout, which is mended. Members the profile does not know
// mean another record, which is moved aside whole.
TEST_F(ProfileManagerTest, ARecordThatIsNoProfileOfOursIsMovedAsideNotReadAsAnOlderLayout) {
    Profile played;
    played.coins = 4'321;
    const std::vector<std::vector<uint8_t>> foreign = {
        // Members of its own, and ours missing.
        profile_test::EditedStream(played,
                                   [](profile_test::Edit& e) {
                                       // Removal goes by name and comes first; whichever member is
                                       // then at index 0 gets the unknown name.
                                       e.Remove("coins");
                                       e.g.layouts[e.Root().layout].members[0].name = "score";
                                   }),
        // None of ours at all.
        profile_test::EditedStream(played,
                                   [](profile_test::Edit& e) {
                                       auto& members = e.g.layouts[e.Root().layout].members;
                                       for (size_t i = 0; i < members.size(); ++i) {
                                           // Types and values stay as they were, so the names
                                           // alone make this record foreign.
                                           members[i].name = "field" + std::to_string(i);
                                       }
                                   }),
    };
    for (size_t i = 0; i < foreign.size(); ++i) {
        SCOPED_TRACE(i);
        engine.wallClock().Advance(engine::TimeSpan::FromMinutes(1));
        PutFile(foreign[i]);
        EXPECT_FALSE(manager.Load());
        EXPECT_EQ(manager.profile, Profile()) << "a new profile, not the player's mended";
        const std::vector<std::string> copies = DamagedCopies();
        ASSERT_EQ(copies.size(), i + 1);
        // The clock moved on a minute, so the last name in order is the copy just made.
        EXPECT_EQ(CopyBytes(copies.back()), foreign[i]);
    }
    EXPECT_TRUE(CopiesBeforeRepair().empty());
}

// The limit on copies must not push out the valuable one: by age alone, a run of damaged starts
// would delete the player's real progress first.
TEST_F(ProfileManagerTest, DamagedStartsInARowKeepTheLargestOldestCopyOfTheRealProgress) {
    // The player's long-played profile, damaged at its end.
    Profile played;
    played.onlineProfileId = std::string(200, 'p');
    played.mapChests.assign(300, 5);
    std::vector<uint8_t> real = profile_test::StreamOf(played);
    // Losing the last 40 bytes makes the stream unreadable while it stays larger than a new
    // profile's.
    real.resize(real.size() - 40);
    PutFile(real);
    ASSERT_FALSE(manager.Load());
    ASSERT_EQ(DamagedCopies().size(), 1u);
    const std::string realCopy = DamagedCopies()[0];

    // Then every start finds the new profile damaged again, each time a little more cut off;
    // the clock does not move, so several copies share a second.
    for (int start = 1; start <= 6; ++start) {
        SCOPED_TRACE(start);
        std::vector<uint8_t> fresh = FileBytes();
        // The preceding Load saved a new profile, and this cuts 100 bytes from it on the first
        // pass and 600 on the sixth. Each copy is thus smaller than the one before, and the new
        // profile's stream must be longer than 600 bytes.
        fresh.resize(fresh.size() - static_cast<size_t>(100 * start));
        PutFile(fresh);
        ASSERT_FALSE(manager.Load());
        const std::vector<std::string> copies = DamagedCopies();
        // Two copies after the first pass, five after the fourth, and still five after the fifth
        // and sixth.
        EXPECT_EQ(copies.size(), std::min<size_t>(start + 1, 5));
        EXPECT_EQ(copies.front(), realCopy);
        EXPECT_EQ(CopyBytes(realCopy), real) << "the real progress is never lost";
        if (start == 2) {
            EXPECT_EQ(copies,
                      (std::vector<std::string>{realCopy, realCopy + "-2", realCopy + "-3"}));
        }
    }
    // The smallest went: the copies of the fifth and sixth damaged starts, smaller than all the
    // others, were not kept.
    EXPECT_EQ(DamagedCopies(), (std::vector<std::string>{realCopy, realCopy + "-2", realCopy + "-3",
                                                         realCopy + "-4", realCopy + "-5"}));
}

TEST_F(ProfileManagerTest, TheBarrierReportsASaveTheDiskRefused) {
    ASSERT_TRUE(manager.Load());
    // A folder where the profile file belongs: no rename can replace it.
    ASSERT_TRUE(Folder().Delete(ProfileFile::kFileName));
    // The nested folder keeps the outer one from being empty, so a plain remove cannot clear it
    // either.
    fs::create_directories(folder.path() / "profile1.dat" / "inside");
    manager.profile.coins = 9;
    EXPECT_TRUE(manager.Save()) << "handed over; the write fails later";
    // Unlike Save, this waits for the outcome, so the failed write shows up in its result.
    const engine::Status durable = manager.SaveDurably();
    ASSERT_FALSE(durable.ok());
    EXPECT_NE(durable.error().find("ProfileManager: the profile"), std::string::npos)
        << durable.error();
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("ProfileManager: the profile could not be saved"), std::string::npos)
        << logged[0];
    EXPECT_FALSE(engine::FileWorker::Default().WaitDurable().ok()) << "still not on the disk";

    // Once the disk takes it again, the next barrier writes the newest state.
    fs::remove_all(folder.path() / "profile1.dat");
    // No new Save comes before this: the barrier itself tries the refused write again, which is
    // how the 9 coins reach the file.
    EXPECT_TRUE(engine::FileWorker::Default().WaitDurable());
    EXPECT_EQ(profile_test::ReadOk(FileBytes()).profile.coins, 9);
}

TEST_F(ProfileManagerTest, AFailedSaveIsLoggedAndReported) {
    ASSERT_TRUE(manager.Load());
    // A data folder that cannot be made: its path is taken by a file.
    const fs::path blocked = folder.path() / "blocked";
    // The temporary stream is closed at the end of this statement, so the file exists before it is
    // named as the root.
    std::ofstream(blocked) << "x";
    Folder().SetRoot(blocked);
    manager.profile.coins = 9;
    // The failure is known at once here, so Save itself returns false, whereas a refused rename
    // comes to light only later.
    EXPECT_FALSE(manager.Save());
    // The default folder is shared, so its root is put back before the fatal assertion below could
    // end the test.
    Folder().SetRoot(folder.path());

    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("cannot save the profile"), std::string::npos) << logged[0];
}

}  // namespace
