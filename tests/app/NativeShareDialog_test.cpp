/*
 * Checks what inviting friends hands to the share service. With the service fakes in place the
 * request itself is inspected; without them the invitation ends up on the recorded clipboard of
 * the headless application.
 */
#include "app/NativeShareDialog.h"

#include <gtest/gtest.h>

#include "app/NativeReviewRequest.h"
#include "common/Constans.h"
#include "engine/headless/HeadlessRunner.h"
#include "tests/support/ServiceFakes.h"

namespace {

TEST(NativeShareDialogTest, TheInvitationIsTheShareTextWithTheWebPageTitleAndSubject) {
    testing_support::ServiceFakes fakes;
    NativeShareDialog::InviteFriends();
    ASSERT_EQ(fakes.shareSheet->requests.size(), 1u);
    const services::share::ShareRequest& request = fakes.shareSheet->requests[0];
    EXPECT_EQ(request.text, std::string(Constans::shareDialogText));
    EXPECT_EQ(request.title, std::string(Constans::shareDialogTitle));
    EXPECT_EQ(request.subject, std::string(Constans::shareDialogSubject));
    // With the fakes in place a request for a review reports false.
    EXPECT_FALSE(NativeReviewRequest::RequestReview());
}

// Out of the box the invitation lands on the clipboard with a notice for the game to show.
TEST(NativeShareDialogTest, OnTheDesktopTheInvitationGoesToTheClipboard) {
    // No fakes are made here, so the invitation goes through whatever share service the hub holds
    // by default.
    engine::HeadlessRunner runner;
    NativeShareDialog::InviteFriends();
    ASSERT_NE(runner.engine().application().recordedClipboard(), nullptr);
    // One entry with the text alone is expected: the title and subject are not copied.
    EXPECT_EQ(runner.engine().application().recordedClipboard()->texts(),
              (std::vector<std::string>{std::string(Constans::shareDialogText)}));
    EXPECT_EQ(services::ServiceHub::Share().TakeNotice(), "Invitation copied to the clipboard");
}

}  // namespace
