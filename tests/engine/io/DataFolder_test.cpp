/*
 * Checks that a folder of named files writes each file whole or not at all, refuses names that
 * could leave it, clears the temporaries of killed writes and picks its root from the environment.
 * The tests go through the process-wide DataFolder::Default(), and the scratch folder in the
 * fixture is where its files land. Several tests list that folder directly, since a stray
 * temporary would not show through the folder's own calls.
 */
#include "engine/io/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/headless/ScopedEnv.h"
#include "engine/headless/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;

// Does not look into subfolders but does list names that start with a dot, which is how leftover
// temporaries are seen. The order is unspecified, so a caller that expects several names must sort
// them.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class DataFolderTest : public ::testing::Test {
protected:
    DataFolder& folder() { return DataFolder::Default(); }
    engine::TempDataFolder temp;
};

TEST_F(DataFolderTest, WriteReadDeleteRoundTrip) {
    folder().SetRoot(temp.path() / "not" / "yet" / "there");  // made on the first write
    EXPECT_FALSE(folder().Exists("/profile1.dat"));
    EXPECT_FALSE(folder().Read("/profile1.dat"));

    // The first content is longer than the second: writing "short" over it in place without
    // truncating would leave 95 of the 100 letters behind.
    ASSERT_TRUE(folder().WriteAtomic("/profile1.dat", std::string(100, 'a')));
    ASSERT_TRUE(folder().WriteAtomic("profile1.dat", "short"));  // replaces it whole
    EXPECT_EQ(folder().ReadText("/profile1.dat").value_or(""), "short");
    // The leading slash has to be dropped before joining, because fs::path's / operator lets an
    // absolute right side replace the left one.
    EXPECT_EQ(folder().PathOf("/profile1.dat"), temp.path() / "not/yet/there/profile1.dat");
    EXPECT_EQ(FilesIn(folder().root()), std::vector<std::string>{"profile1.dat"});

    EXPECT_TRUE(folder().Delete("/profile1.dat"));
    EXPECT_FALSE(folder().Exists("/profile1.dat"));
    EXPECT_TRUE(folder().Delete("/profile1.dat"));  // already gone is fine
}

TEST_F(DataFolderTest, NamesThatCouldReachAnotherFileAreRefused) {
    const std::string id = "../../outside";
    // The length of 18 keeps the embedded null and the ".png" after it (13 + 1 + 4). Without it
    // the string would end at the null and be the valid name "/profile1.dat".
    const std::string refused[] = {
        "",
        "/",
        "//profile1.dat",
        "/../profile1.dat",
        "..",
        "/friendProfilePicture_" + id + ".png",
        "/sub/file.dat",
        "a\\b",
        "x..y",
        "/.hidden",
        std::string("/profile1.dat\0.png", 18),
        "/line\nbreak",
        std::string(201, 'n'),
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DataFolder::IsValidName(name));
        EXPECT_FALSE(folder().WriteAtomic(name, "x"));
        EXPECT_FALSE(folder().Read(name));
        EXPECT_FALSE(folder().Delete(name));
        EXPECT_FALSE(folder().Exists(name));
        EXPECT_FALSE(folder().PathOf(name));
    }
    EXPECT_TRUE(FilesIn(temp.path()).empty());
    // The same prefix with a plain number passes, so it was the id that got the earlier name
    // refused.
    EXPECT_TRUE(folder().WriteAtomic("/friendProfilePicture_1234567890.png", "png"));
}

// A write that runs out of room partway (the file size limit stands in for a full disk)
// must leave the old file whole and say that it failed.
TEST_F(DataFolderTest, AtomicWriteFailingMidwayLeavesTheOldFileWhole) {
    const std::string old(64, 'o');
    ASSERT_TRUE(folder().WriteAtomic("/profile1.dat", old));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write call fail with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Just the soft limit is lowered, so the process may raise it again. At 4096 bytes it stops
    // the 1 MiB write early but leaves room for the old 64 bytes.
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const engine::Status status = folder().WriteAtomic("/profile1.dat", std::string(1 << 20, 'n'));
    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // itself go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(status);
    EXPECT_FALSE(status.error().empty());
    EXPECT_EQ(folder().ReadText("/profile1.dat").value_or(""), old);
    EXPECT_EQ(FilesIn(temp.path()), std::vector<std::string>{"profile1.dat"});  // no temporary
}

// What a write killed midway leaves: its temporary, for ever unless someone removes it.
TEST_F(DataFolderTest, TheTemporariesOfKilledWritesGoWhenTheFileIsNextLoaded) {
    const std::vector<std::string> planted = {
        ".profile1.dat.tmp-a1B2c3",      ".profile1.dat.tmp-zzzzzz",    // killed writes of the file
        ".transactions1.dat.tmp-q9q9q9",                                // of another file
        "profile1.dat.tmp-a1B2c3",       ".profile1.dat.tmp-toolong1",  // no temporary of ours
    };
    for (const std::string& name : planted) {
        std::ofstream(temp.path() / name) << "half a profile";
    }
    ASSERT_TRUE(folder().WriteAtomic("/profile1.dat", "whole"));
    EXPECT_EQ(folder().ReadText("/profile1.dat").value_or(""), "whole");
    std::vector<std::string> left = FilesIn(temp.path());
    std::sort(left.begin(), left.end());
    // Five planted, two removed, one written: four remain. A dot sorts before "p", so the hidden
    // names come first.
    EXPECT_EQ(left, (std::vector<std::string>{".profile1.dat.tmp-toolong1",
                                              ".transactions1.dat.tmp-q9q9q9", "profile1.dat",
                                              "profile1.dat.tmp-a1B2c3"}));

    // A file whose very first write was killed has only its temporary: the load finds no file,
    // so it clears them first.
    EXPECT_EQ(folder().RemoveStaleTemporaries("/transactions1.dat"), 1u);
    EXPECT_EQ(folder().RemoveStaleTemporaries("/transactions1.dat"), 0u);
    EXPECT_FALSE(folder().Exists("/transactions1.dat"));
    EXPECT_EQ(folder().RemoveStaleTemporaries("/../profile1.dat"), 0u) << "a refused name";
}

TEST_F(DataFolderTest, UnusableFolderReportsFailure) {
    ASSERT_TRUE(folder().WriteAtomic("/blocker", "a file where a folder should be"));
    // The parent is a plain file, so no folder can be made below it, whatever rights the tests run
    // with.
    folder().SetRoot(temp.path() / "blocker" / "data");
    EXPECT_FALSE(folder().WriteAtomic("/profile1.dat", "x"));
    EXPECT_FALSE(folder().EnsureCreated());
    // An empty root joined to a name would give a relative path, and the file would land in the
    // current directory.
    folder().SetRoot({});
    EXPECT_FALSE(folder().WriteAtomic("/profile1.dat", "x"));
}

TEST(DataFolderRootTest, ChosenFromTheEnvironment) {
    struct Case {
        std::optional<std::string> own, xdg, home;
        fs::path expected;
    };
    // The variables are tried in the order own, xdg, home. In the third row an empty own value and
    // a relative xdg path are both passed over, so home decides.
    const Case cases[] = {
        {"/srv/q", "/xdg", "/home/p", "/srv/q"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/quillmere"},
        {"", "relative/xdg", "/home/p", "/home/p/.local/share/quillmere"},
        {std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/quillmere"},
    };
    for (const Case& c : cases) {
        // All three are set for each row, so the result does not depend on the environment the
        // tests were started in.
        engine::ScopedEnv own("QUILLMERE_DATA_HOME", c.own);
        engine::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        engine::ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DataFolder::RootFromEnvironment(), c.expected);
    }
}

}  // namespace
