#include "app/ui/ShareNotice.h"

#include <gtest/gtest.h>

#include "app/NativeShareDialog.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

// On the desktop an invitation leaves its notice, which shows for a moment, fading in and
// out, through a scene change; a second invitation while it shows starts it again.
TEST(ShareNoticeTest, AnInvitationsNoticeShowsForAMoment) {
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    engine.scenes().Register("Next", [](engine::Engine&) {});
    runner.Step();
    NativeShareDialog::InviteFriends();
    ShareNotice* notice = ShareNotice::instance();
    ASSERT_NE(notice, nullptr);
    runner.Step();
    ASSERT_TRUE(notice->toast->activeSelf());
    EXPECT_EQ(notice->text->text(), "Invitation copied to the clipboard");
    EXPECT_LT(notice->group->alpha(), 1.0f) << "fading in";
    engine.scenes().LoadScene("Next");
    runner.Step(60);
    ASSERT_EQ(ShareNotice::instance(), notice);
    EXPECT_FLOAT_EQ(notice->group->alpha(), 1.0f);

    NativeShareDialog::InviteFriends();
    EXPECT_EQ(ShareNotice::Expect(), notice) << "one for the whole run";
    runner.Step(static_cast<uint64_t>(ShareNotice::kShowSeconds * 60.0) - 2);
    EXPECT_TRUE(notice->toast->activeSelf()) << "shown again from the second invitation";
    runner.Step(3);
    EXPECT_FALSE(notice->toast->activeSelf());
}

}  // namespace
