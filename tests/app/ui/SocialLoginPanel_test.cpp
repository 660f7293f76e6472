/*
 * Drives the sign-in dialog as a player would, with typed text, keys and taps on the centres of
 * its widgets. The panel reports to the controls passed to Show, and a recording version of these
 * turns each call into a line of text that the tests compare. Reporting does not close the dialog:
 * it stays up until Hide is called.
 */
#include "app/ui/SocialLoginPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Fader.h"
#include "app/ui/SocialLoginPanelView.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "services/social/SocialLoginControls.h"

namespace {

using Lines = std::vector<std::string>;

// Keeps each call as one line in order of arrival, so a test can check the order and the absence
// of calls as well as the names.
class HeardControls final : public services::social::SocialLoginControls {
public:
    void NameEntered(const std::string& name) override { heard.push_back("name " + name); }
    void CancelPressed() override { heard.push_back("cancel"); }
    Lines heard;
};

class SocialLoginPanelTest : public ::testing::Test {
protected:
    template <class Widget>
    static engine::Vector2 Centre(const engine::Ref<Widget>& widget) {
        return widget->template GetComponent<engine::ui::RectTransform>()->screenCenter();
    }

    // Members are destroyed in reverse order, so the panel goes before the controls it reports to
    // and before the engine that holds its view.
    engine::HeadlessRunner runner;
    HeardControls controls;
    SocialLoginPanel panel;
};

// The dialog opens with the name field ready for the keys; Sign in waits for a name the
// network takes, and Return in the field signs in as Sign in does.
TEST_F(SocialLoginPanelTest, ThePlayerTypesTheirNameAndSignsIn) {
    panel.Show(controls);
    SocialLoginPanelView* view = panel.view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetComponent<engine::ui::Canvas>()->sortingOrder(),
              SocialLoginPanelView::kSortingOrder);
    EXPECT_LT(SocialLoginPanelView::kSortingOrder, Fader::kSortingOrder) << "under the curtain";
    runner.Step();
    EXPECT_TRUE(view->nameField->isFocused());
    EXPECT_FALSE(view->signInButton->interactable());

    // A name of spaces alone must not enable the button, and neither Return nor a tap may get past
    // that.
    runner.TypeText("   ");
    runner.Step();
    EXPECT_FALSE(view->signInButton->interactable());
    runner.PressKey(engine::Key::Return);
    runner.TapAtScreen(Centre(view->signInButton));
    EXPECT_EQ(controls.heard, Lines{}) << "no name yet";

    runner.TapAtScreen(Centre(view->nameField));
    runner.TypeText("Ann");
    runner.Step();
    EXPECT_TRUE(view->signInButton->interactable());
    runner.PressKey(engine::Key::Return);
    // The three spaces typed earlier are still in the field and are passed on untrimmed: "name "
    // followed by "   Ann" gives four spaces in the line.
    EXPECT_EQ(controls.heard, Lines{"name    Ann"});

    // The dialog is still up after Return, so the button reports the same name a second time.
    runner.TapAtScreen(Centre(view->signInButton));
    EXPECT_EQ(controls.heard, (Lines{"name    Ann", "name    Ann"}));
}

TEST_F(SocialLoginPanelTest, CancelTurnsTheSignInDownAndHideTakesTheDialogDown) {
    panel.Show(controls);
    runner.Step();
    runner.TapAtScreen(Centre(panel.view()->cancelButton));
    EXPECT_EQ(controls.heard, Lines{"cancel"});

    panel.Hide();
    // The panel lets go of its view at once, while the object is looked up in the engine after a
    // further frame.
    EXPECT_EQ(panel.view(), nullptr);
    runner.Step();
    EXPECT_EQ(runner.engine().Find("SocialLoginPanel"), nullptr) << "taken down";
}

}  // namespace
