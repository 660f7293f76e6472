/*
 * Checks what an inbox folder yields when push files are dropped into it and PushInbox::TakeAll
 * looks once. The fixture makes the folder inside a temporary data folder and captures logged
 * warnings, so a test can compare three outcomes of a look: the payloads returned, what is left on
 * disk and whether a warning was logged. The large table test runs one kind of dropped entry at a
 * time through the same steps; the others cover order, repeated looks and a folder that does not
 * exist.
 */
#include "services/analytics/PushInbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/headless/TempDataFolder.h"
#include "tests/support/LoggedLines.h"

namespace {

namespace fs = std::filesystem;
using services::analytics::PushInbox;
using services::analytics::PushPayload;

constexpr const char* kRewardPush =
    R"({"title": "A gift for you", "text": "Open the game to collect it",
        "data": {"hasReward": "true", "rewardsCount": "1",
                 "rewardType1": "COINS", "rewardCount1": "200"}})";

class PushInboxTest : public ::testing::Test {
protected:
    // Drop opens its file inside this folder and would write nothing if it were missing, since an
    // ofstream makes no folders.
    PushInboxTest() { fs::create_directories(inbox.folder()); }

    // Binary mode keeps the byte count exact, which the cases at the size limit depend on.
    void Drop(const std::string& name, const std::string& content) const {
        std::ofstream(inbox.folder() / name, std::ios::binary) << content;
    }
    // symlink_status looks at the entry itself, so a link counts as held even if its target is
    // gone; a missing entry gives false and no exception.
    bool Holds(const std::string& name) const {
        std::error_code error;
        return fs::exists(fs::symlink_status(inbox.folder() / name, error));
    }

    engine::TempDataFolder data;
    testing_support::LoggedLines logged;
    // Declared after data, since DefaultFolder() has to be asked once the temporary data folder is
    // in place.
    PushInbox inbox{PushInbox::DefaultFolder()};
};

TEST_F(PushInboxTest, LivesInTheDataFolder) {
    EXPECT_EQ(inbox.folder(), data.path() / "pushInbox");
}

// Every kind of thing that can be dropped into the inbox, one at a time: what it delivers,
// whether it is still there after the look, and whether the look told about it.
TEST_F(PushInboxTest, ReadsOnlyPlainFilesOfPushesAndRemovesWhatItRead) {
    // The object takes 17 bytes and spaces, which JSON permits after a value, fill the rest, so
    // that the size alone decides between this case and the one with a byte more.
    const std::string atTheCap =
        R"({"title": "full"})" + std::string(PushInbox::kMaxFileBytes - 17, ' ');
    ASSERT_EQ(atTheCap.size(), PushInbox::kMaxFileBytes);
    const fs::path outside = data.path() / "elsewhere.json";
    std::ofstream(outside) << kRewardPush;

    struct Case {
        const char* what;
        std::function<void()> drop;
        std::optional<PushPayload> expected;  // nothing: no push
        bool staysThere;
        bool told;
    };
    PushPayload opened;
    opened.message = {"A gift for you",
                      "Open the game to collect it",
                      {{"hasReward", "true"},
                       {"rewardsCount", "1"},
                       {"rewardType1", "COINS"},
                       {"rewardCount1", "200"}}};
    PushPayload receivedOnly;
    receivedOnly.receivedOnly = true;
    receivedOnly.message.additionalData = {{"hasReward", "true"}};
    PushPayload someEntriesUnreadable;
    someEntriesUnreadable.message.additionalData = {{"hasReward", "true"}};
    // In byte order, not in the order of the file: upper-case C and T come before lower-case s.
    someEntriesUnreadable.unreadableKeys = {"rewardCount1", "rewardType1", "rewardsCount"};
    PushPayload bare;
    PushPayload full;
    full.message.title = "full";

    // An unreadable entry inside data costs that entry alone, while a wrong type for title, data
    // or receivedOnly costs the whole push. Refused files are removed too; what stays is a folder,
    // with a warning, and a name that starts with a dot, without one.
    const std::vector<Case> cases = {
        {"an opened push", [&] { Drop("push.json", kRewardPush); }, opened, false, false},
        {"a push only received",
         [&] { Drop("push.json", R"({"receivedOnly": true, "data": {"hasReward": "true"}})"); },
         receivedOnly, false, false},
        {"entries that are not texts",
         [&] {
             Drop("push.json",
                  R"({"data": {"hasReward": "true", "rewardsCount": 1, "rewardType1": null,
                               "rewardCount1": {"n": 200}}})");
         },
         someEntriesUnreadable, false, true},
        {"an empty object", [&] { Drop("push.json", "{}"); }, bare, false, false},
        {"a push of exactly the largest size", [&] { Drop("push.json", atTheCap); }, full, false,
         false},
        {"one byte too large", [&] { Drop("push.json", atTheCap + " "); }, std::nullopt, false,
         true},
        {"not JSON", [&] { Drop("push.json", "hasReward=true"); }, std::nullopt, false, true},
        {"JSON but no object", [&] { Drop("push.json", R"(["hasReward", "true"])"); }, std::nullopt,
         false, true},
        {"an empty file", [&] { Drop("push.json", ""); }, std::nullopt, false, true},
        {"a flag that is a text",
         [&] { Drop("push.json", R"({"receivedOnly": "true", "data": {}})"); }, std::nullopt, false,
         true},
        {"data that is a list", [&] { Drop("push.json", R"({"data": ["hasReward"]})"); },
         std::nullopt, false, true},
        {"a title that is a number", [&] { Drop("push.json", R"({"title": 7})"); }, std::nullopt,
         false, true},
        {"a link to a push elsewhere",
         [&] { fs::create_symlink(outside, inbox.folder() / "push.json"); }, std::nullopt, false,
         true},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo((inbox.folder() / "push.json").c_str(), 0600), 0); },
         std::nullopt, false, true},
        {"a folder", [&] { fs::create_directory(inbox.folder() / "push.json"); }, std::nullopt,
         true, true},
        {"a push still being written", [&] { Drop(".push.json", kRewardPush); }, std::nullopt, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Warnings pile up across looks, so they are cleared for told to speak of this case alone.
        logged.Clear();
        c.drop();
        const std::vector<PushPayload> pushes = inbox.TakeAll();
        if (c.expected) {
            ASSERT_EQ(pushes.size(), 1u);
            EXPECT_EQ(pushes[0].message.title, c.expected->message.title);
            EXPECT_EQ(pushes[0].message.text, c.expected->message.text);
            EXPECT_EQ(pushes[0].message.additionalData, c.expected->message.additionalData);
            EXPECT_EQ(pushes[0].receivedOnly, c.expected->receivedOnly);
            EXPECT_EQ(pushes[0].unreadableKeys, c.expected->unreadableKeys);
        } else {
            EXPECT_TRUE(pushes.empty());
        }
        EXPECT_EQ(Holds("push.json") || Holds(".push.json"), c.staysThere);
        EXPECT_EQ(!logged.Warnings().empty(), c.told);
        // remove_all is needed for the folder case and removes a link without following it; both
        // calls accept a name that isn't there.
        fs::remove_all(inbox.folder() / "push.json");
        fs::remove(inbox.folder() / ".push.json");
    }
    // The link's target was never touched.
    std::ifstream target(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), kRewardPush);
}

// Several pushes dropped before one look all come at that look, in their files' name order,
// a bad one among them costing only itself; the next look finds nothing again.
TEST_F(PushInboxTest, SeveralPushesComeAtOneLookInNameOrderAndOnlyOnce) {
    Drop("2-coins.json", R"({"title": "second"})");
    Drop("1-hammer.json", R"({"title": "first"})");
    // Sorts before the other three, so the good pushes are read after a failed one; "first" still
    // leads since a broken file adds no payload.
    Drop("1-broken.json", "{");
    Drop("3-received.json", R"({"title": "third", "receivedOnly": true})");

    const std::vector<PushPayload> pushes = inbox.TakeAll();
    std::vector<std::string> titles;
    for (const PushPayload& push : pushes) {
        titles.push_back(push.message.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(fs::is_empty(inbox.folder()));
    EXPECT_TRUE(inbox.TakeAll().empty());
}

// A folder in the inbox is told about at the first look only, not every second.
TEST_F(PushInboxTest, AFolderIsToldAboutOnce) {
    fs::create_directory(inbox.folder() / "keep");
    inbox.TakeAll();
    inbox.TakeAll();
    EXPECT_EQ(logged.Warnings().size(), 1u);
}

// A plain TEST, since the fixture's constructor would make the very folder that has to be missing
// here.
TEST(PushInboxFolderTest, NoInboxYetIsNoPushAndNoComplaint) {
    engine::TempDataFolder data;
    testing_support::LoggedLines logged;
    EXPECT_TRUE(PushInbox(data.path() / "pushInbox").TakeAll().empty());
    EXPECT_TRUE(PushInbox({}).TakeAll().empty());
    EXPECT_TRUE(logged.Warnings().empty());
}

}  // namespace
