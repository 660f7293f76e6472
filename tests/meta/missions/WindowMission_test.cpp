/*
 * Checks the mission window in its two ways of opening. From the mission button it shows all three
 * reward rows at once and can be closed; at the map's start-up it offers the play button and lets
 * the rows take turns in one place. The choice is a flag read as the window opens, so it and the
 * progress in the profile have to be set before the object is switched on. The last test covers
 * closing, with a second click while the closing clip runs.
 */
#include "meta/missions/WindowMission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/missions/MissionRewardIcon.h"
#include "meta/missions/MissionsLook.h"
#include "tests/meta/missions/MissionsFixture.h"

namespace {

namespace ui = engine::ui;

class WindowMissionTest : public missions_testing::MissionsTest {
protected:
    WindowMissionTest() {
        window = MissionsLook::BuildWindow(engine(), canvas->transform());
        runner.Step();
    }

    // The flag is set while the window is still switched off, and the frame at the end lets the
    // opening take it up.
    void Open(bool fromMissionButton) {
        window->fromMissionButton = fromMissionButton;
        window->gameObject().SetActive(true);
        runner.Step();
    }
    // The three rows' alphas in one array, so that a whole state of the cross-fade can be compared
    // at once.
    std::array<float, 3> Alphas() const {
        return {window->rewardsGroup[0]->alpha(), window->rewardsGroup[1]->alpha(),
                window->rewardsGroup[2]->alpha()};
    }

    WindowMission* window = nullptr;
};

TEST_F(WindowMissionTest, OpenedFromTheMissionButtonItShowsTheMissionAndAllThreeRewardRows) {
    profile().actMissionValue = 10;
    Open(true);
    EXPECT_EQ(window->headerText->text(), "Rain of Stars");
    // Exactly one of the nine icons, and the splash of the same index, may be lit; for the
    // fixture's COLLECT_STARS it is index 2.
    for (size_t k = 0; k < 9; ++k) {
        EXPECT_EQ(window->icons[k]->activeSelf(), k == 2) << k;
        EXPECT_EQ(window->splashes[k]->activeSelf(), k == 2) << k;
    }
    EXPECT_NEAR(window->progressBar->fillAmount(), 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(window->indicator->anchorMin().x, 2.0f / 3.0f, 1e-6f);
    // Here the bar lies flat, so the shares 5/15, 10/15 and 15/15 are read from the x anchors.
    const float across[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    const char* numbers[] = {"5", "10", "15"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(window->presents[i]->anchorMax().x, across[i], 1e-6f);
        EXPECT_NEAR(window->numbers[i]->anchorMin().x, across[i], 1e-6f);
        EXPECT_EQ(window->numbers[i]->gameObject().GetComponentInChildren<ui::Text>()->text(),
                  numbers[i]);
        // Reaching a threshold exactly is enough: with a progress of 10, the present at 10 has its
        // checkmark.
        EXPECT_EQ(window->checkmarks[i]->activeSelf(), i < 2) << "reached 5 and 10";
    }
    EXPECT_EQ(window->actualValueText->text(), "10");
    EXPECT_EQ(window->timer->text(), "02:00:00");

    // Each threshold's rewards left to right, a sixth of the row each.
    const std::vector<std::vector<std::string>> counts = {
        {"100", "", "30m"}, {"250", "x2", "50", "1h30m"}, {"500", "x2", "x2", "", "", "x3"}};
    // The places are sixths whatever the number of rewards, so a row of three fills the left half
    // and is not centred; the fourth reward stands from 3/6 to 4/6.
    for (size_t i = 0; i < 3; ++i) {
        const auto& icons = window->rewardsContents[i]->transform().children();
        ASSERT_EQ(icons.size(), counts[i].size()) << i;
        for (size_t k = 0; k < icons.size(); ++k) {
            const auto* rect = icons[k]->gameObject().GetComponent<ui::RectTransform>();
            EXPECT_NEAR(rect->anchorMin().x, static_cast<float>(k) / 6.0f, 1e-6f);
            EXPECT_NEAR(rect->anchorMax().x, static_cast<float>(k + 1) / 6.0f, 1e-6f);
            EXPECT_FLOAT_EQ(icons[k]->localScale().x, 0.7f);
            const auto* icon = icons[k]->gameObject().GetComponent<MissionRewardIcon>();
            EXPECT_EQ(icon->count->gameObject().activeSelf() ? icon->count->text() : "",
                      counts[i][k]);
        }
    }

    // The three rows at once, each in its place, and no cross-fade.
    for (size_t i = 0; i < 3; ++i) {
        const auto* rect = window->rewardsGroup[i]->gameObject().GetComponent<ui::RectTransform>();
        EXPECT_EQ(rect->anchorMin(), WindowMission::kRewardGroupRects[i][0]);
        EXPECT_EQ(rect->anchorMax(), WindowMission::kRewardGroupRects[i][1]);
    }
    EXPECT_TRUE(window->closeButton->activeSelf());
    EXPECT_FALSE(window->playButton->activeSelf());
    // Five seconds cover the whole round of the cross-fade, so a fade started by mistake would
    // have left some rows at 0 by now.
    runner.Step(300);
    EXPECT_EQ(Alphas(), (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
}

// At the map's start-up the three rows share the first one's place and take turns: the first
// holds 1.5 s, fades out, and each one after fades in, holds 1 s and fades out in turn.
TEST_F(WindowMissionTest, OpenedAtStartUpTheThreeRewardRowsTakeTurnsInOnePlace) {
    Open(false);
    for (size_t i = 0; i < 3; ++i) {
        const auto* rect = window->rewardsGroup[i]->gameObject().GetComponent<ui::RectTransform>();
        EXPECT_EQ(rect->anchorMin(), WindowMission::kRewardGroupRects[0][0]);
        EXPECT_EQ(rect->anchorMax(), WindowMission::kRewardGroupRects[0][1]);
    }
    EXPECT_FALSE(window->closeButton->activeSelf());
    EXPECT_TRUE(window->playButton->activeSelf());

    // Frame by frame, which row shows and how much.
    std::vector<std::array<float, 3>> frames;
    // Each state is taken before its step, so entry 0 is the window as Open() left it. 400 frames
    // reach past 6.6 s, beyond the latest time looked up.
    for (int frame = 0; frame < 400; ++frame) {
        frames.push_back(Alphas());
        runner.Step();
    }
    // Sixty frames make a second and the index is cut to a whole frame: 1.58 s reads frame 94,
    // 1.75 s frame 105.
    const auto at = [&](double seconds) { return frames[static_cast<size_t>(seconds * 60.0)]; };
    EXPECT_EQ(at(0.0), (std::array<float, 3>{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(at(1.4), (std::array<float, 3>{1.0f, 0.0f, 0.0f})) << "the first holds 1.5 s";
    // A value strictly between 0 and 1 shows a fade and not a switch from one frame to the next.
    EXPECT_GT(at(1.58)[0], 0.0f);
    EXPECT_LT(at(1.58)[0], 1.0f);
    // The fades do not overlap: the first row is fully gone before the second is looked for.
    EXPECT_EQ(at(1.75)[0], 0.0f);
    EXPECT_GT(at(1.8)[1], 0.0f) << "then the second fades in";
    EXPECT_EQ(at(2.3), (std::array<float, 3>{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(at(2.8), (std::array<float, 3>{0.0f, 1.0f, 0.0f})) << "and holds 1 s";
    EXPECT_EQ(at(3.7), (std::array<float, 3>{0.0f, 0.0f, 1.0f})) << "then the third";
    // One round lasts less than five seconds and starts over, so the turns go on for as long as
    // the window is open.
    EXPECT_EQ(at(5.0), (std::array<float, 3>{1.0f, 0.0f, 0.0f})) << "and the first again";
}

TEST_F(WindowMissionTest, TheCloseButtonClosesTheWindowOnce) {
    Open(true);
    runner.Step(30);
    window->CloseClicked();
    EXPECT_TRUE(window->closeing);
    runner.Step(5);
    // The alpha five frames into the closing is the mark to hold the next frame against: a clip
    // begun again by the second click would lift it back above this.
    const float fading = window->gameObject().GetComponent<ui::CanvasGroup>()->alpha();
    window->CloseClicked();
    runner.Step();
    EXPECT_LE(window->gameObject().GetComponent<ui::CanvasGroup>()->alpha(), fading)
        << "the closing clip goes on, not again from its start";
    // The window must still switch itself off after the second click.
    ASSERT_TRUE(runner.RunUntil([&] { return !window->gameObject().activeSelf(); }, 60));
}

}  // namespace
