/*
 * Follows the wait panel through its states: playing in when switched on, held until Close is
 * called, playing out, then switched off. Close is a request that the panel acts on in later
 * frames, so the tests step the runner and watch the state, the clip being played and the alpha of
 * the group. The frame limits passed to RunUntil make a stuck panel fail instead of hanging the
 * run.
 */
#include "app/ui/WaitPanel.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace {

class WaitPanelTest : public ::testing::Test {
protected:
    // The constructor body already uses the engine, which works because the runner is a member and
    // is built before the body starts.
    WaitPanelTest() {
        auto* canvas = engine().CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
        panel = WaitPanel::CreateObject(engine(), canvas->transform());
        animation = panel->myAnimation.get();
    }

    engine::Engine& engine() { return runner.engine(); }
    float alpha() const { return panel->GetComponent<engine::ui::CanvasGroup>()->alpha(); }

    engine::HeadlessRunner runner;
    WaitPanel* panel = nullptr;
    engine::Animation* animation = nullptr;
};

// Goes once round the whole cycle and then opens the same panel again, since the object is
// switched off and reused rather than destroyed.
TEST_F(WaitPanelTest, WaitsForItsOwnerAndThenGoes) {
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "built switched off";
    panel->gameObject().SetActive(true);
    EXPECT_TRUE(animation->IsPlaying(WaitPanel::kInClip));
    ASSERT_TRUE(runner.RunUntil([&] { return panel->state == WaitPanel::kHeld; }, 60));
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    runner.Step(120);
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "held until asked";

    panel->Close();
    runner.Step();
    EXPECT_EQ(panel->state, WaitPanel::kPlayingOut);
    EXPECT_TRUE(animation->IsPlaying(WaitPanel::kOutClip));
    ASSERT_TRUE(runner.RunUntil([&] { return !panel->gameObject().activeSelf(); }, 60));
    EXPECT_FLOAT_EQ(alpha(), 0.0f);

    // Opened again: a fresh start, not the old close.
    panel->gameObject().SetActive(true);
    EXPECT_EQ(panel->state, WaitPanel::kPlayingIn);
    // A request left over from the last close would send the reopened panel out again as soon as
    // it had come in.
    EXPECT_FALSE(panel->mustClose);
}

// A close asked for at once still lets the whole in-animation play before the out-animation.
TEST_F(WaitPanelTest, ClosedRightAfterOpeningPlaysItsWholeInAnimation) {
    panel->gameObject().SetActive(true);
    panel->Close();
    const float inSeconds = animation->GetClip(WaitPanel::kInClip)->length;
    int framesIn = 0;
    // Counts the frames until the out-animation starts; the cap of 120 ends the loop if it does
    // not start at all.
    while (!animation->IsPlaying(WaitPanel::kOutClip) && framesIn < 120) {
        EXPECT_TRUE(panel->gameObject().activeSelf());
        runner.Step();
        ++framesIn;
    }
    EXPECT_GE(static_cast<float>(framesIn) / 60.0f, inSeconds);
    // Up to three frames are allowed for the change of state. A clip of 0.5 s, for example, would
    // have to take between 30 and 33 frames.
    EXPECT_LE(framesIn, static_cast<int>(inSeconds * 60.0f) + 3);
    EXPECT_TRUE(runner.RunUntil([&] { return !panel->gameObject().activeSelf(); }, 60));
}

}  // namespace
