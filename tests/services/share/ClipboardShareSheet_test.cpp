/*
 * Checks that sharing puts the text alone on the clipboard, without title or subject, and leaves
 * one notice for the caller to show. Share reports the outcome at once through its return value,
 * and TakeNotice hands over the waiting notice and empties it.
 */
#include "services/share/ClipboardShareSheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/headless/HeadlessRunner.h"

namespace {

using services::share::ClipboardShareSheet;

class RefusingClipboard final : public engine::Clipboard {
public:
    bool SetText(const std::string&) override { return false; }
};

TEST(ClipboardShareSheetTest, TheTextGoesToTheClipboardAndANoticeWaitsOnce) {
    engine::HeadlessRunner runner;
    ClipboardShareSheet sheet;
    EXPECT_EQ(sheet.TakeNotice(), std::nullopt);

    EXPECT_TRUE(sheet.Share({"Come along:\n\nhttps://example.invalid", "Title", "Subject"}));
    ASSERT_NE(runner.engine().application().recordedClipboard(), nullptr);
    EXPECT_EQ(runner.engine().application().recordedClipboard()->texts(),
              (std::vector<std::string>{"Come along:\n\nhttps://example.invalid"}));
    EXPECT_EQ(sheet.TakeNotice(), "Invitation copied to the clipboard");
    EXPECT_EQ(sheet.TakeNotice(), std::nullopt);
}

TEST(ClipboardShareSheetTest, AClipboardThatRefusesOrNoEngineIsAFailureWithItsNotice) {
    ClipboardShareSheet sheet;
    // No HeadlessRunner exists yet, so there is no engine to supply a clipboard; Share must return
    // false and still leave a notice.
    EXPECT_FALSE(sheet.Share({"text", "", ""}));
    EXPECT_EQ(sheet.TakeNotice(), "The invitation could not be copied");

    engine::HeadlessRunner runner;
    // Replaces the runner's recording clipboard, so the second failure comes from SetText
    // returning false.
    runner.engine().application().SetClipboard(std::make_unique<RefusingClipboard>());
    EXPECT_FALSE(sheet.Share({"text", "", ""}));
    EXPECT_EQ(sheet.TakeNotice(), "The invitation could not be copied");
}

}  // namespace
