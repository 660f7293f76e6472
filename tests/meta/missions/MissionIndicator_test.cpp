/*
 * Drives the mission progress bar and the rewards popup it opens, frame by frame. A gain is
 * written to the profile, the bar then moves from the old share of the goal to the new one, and
 * each threshold it passes is queued and opens the popup once the bar stands. Animate() tells the
 * summary window whether it still has to wait. Prepare() has to come before a gain, since it sets
 * the starting position. The tooltips over the three presents are checked for layout and for when
 * they open and close.
 */
#include "meta/missions/MissionIndicator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Animation.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/missions/MissionRewardIcon.h"
#include "meta/missions/MissionRewardsPopup.h"
#include "meta/missions/MissionsLook.h"
#include "tests/meta/missions/MissionsFixture.h"

namespace {

namespace ui = engine::ui;

class MissionIndicatorTest : public missions_testing::MissionsTest {
protected:
    // Both widgets share one parent, and the popup is joined to the indicator by hand. Tests that
    // look at the bar alone take that link away again.
    MissionIndicatorTest() {
        engine::Transform& screen = Screen();
        indicator = MissionsLook::BuildIndicator(engine(), screen);
        popup = MissionsLook::BuildRewardsPopup(engine(), screen);
        indicator->missionRewardsPopup = popup;
        runner.Step();
    }

    // The win's progress, shown as the summary window shows it.
    void Gain(int32_t to) {
        // UpdateActValue() takes no argument, so the new value has to be in the profile before the
        // call.
        profile().actMissionValue = to;
        indicator->UpdateActValue();
    }

    int ShownValue() const { return std::stoi(indicator->actualValueText->text()); }
    bool PopupShown() const { return popup->gameObject().activeSelf(); }
    // Gives the index of the first present switched on inside the popup, or -1 for none. It reads
    // each present's own flag only, so it does not tell whether the popup itself is open.
    int PresentShown() const {
        for (int i = 0; i < 3; ++i) {
            if (popup->presents[static_cast<size_t>(i)]->activeSelf()) {
                return i;
            }
        }
        return -1;
    }
    // True only while the jump clip plays, so a test has to ask during the move; asking afterwards
    // can miss it.
    bool Jumped(int i) const {
        return indicator->presentAnimation[static_cast<size_t>(i)]->isPlaying();
    }
    // Wants an open popup: the claim button appears by itself after the opening, and only then
    // does a tap close it. A failed ASSERT in here leaves this helper alone, not the test that
    // called it.
    void ClaimAndWaitUntilClosed() {
        ASSERT_TRUE(runner.RunUntil([&] { return popup->claimButton->activeSelf(); }, 300));
        runner.TapAt({0.0f, 0.0f});
        ASSERT_TRUE(runner.RunUntil([&] { return !PopupShown(); }, 300));
    }

    MissionIndicator* indicator = nullptr;
    MissionRewardsPopup* popup = nullptr;
};

TEST_F(MissionIndicatorTest,
       AGainFrom3To9Of5_10_15MarksTheFirstThresholdAndPaysItOnceTheBarStands) {
    indicator->Prepare(1);
    // The goal is the last threshold, so 3 of 15 stands at 0.2 and the presents at 5/15, 10/15 and
    // 15/15.
    EXPECT_FLOAT_EQ(indicator->progress, 0.2f);
    EXPECT_FLOAT_EQ(indicator->progressBar->fillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(indicator->indicator->anchorMin().y, 0.2f);
    const float heights[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(indicator->presents[i]->anchorMin().y, heights[i]);
        EXPECT_FLOAT_EQ(indicator->numbers[i]->anchorMax().y, heights[i]);
    }
    EXPECT_EQ(ShownValue(), 3);
    const int coins = profile().coins;

    Gain(9);
    // Only 5 lies between 3 and 9, so one flag is raised at once, before the bar has moved; the
    // caption shows the gain, 9 - 3.
    EXPECT_EQ(indicator->grantReward, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(indicator->progressCaption->text(), "+6");
    EXPECT_TRUE(indicator->progressCaption->gameObject().activeSelf());
    std::vector<int> shown;
    // Holds the progress of the frame before, so that the frame in which the jump starts can be
    // shown to be the one that crossed 1/3.
    float before = indicator->progress;
    bool jumped = false;
    // The frame limit keeps a bar that never stops from hanging the test; the ASSERT after the
    // loop then reports it.
    for (int frame = 0; frame < 120 && indicator->animate; ++frame) {
        runner.Step();
        shown.push_back(ShownValue());
        if (!jumped && Jumped(0)) {
            jumped = true;
            EXPECT_LT(before, heights[0]) << "the present jumps as the bar passes it";
            EXPECT_GE(indicator->progress, heights[0]);
        }
        // Left out in the last frame, since the bar stops and the popup opens within the same
        // step.
        if (indicator->animate) {
            EXPECT_FALSE(PopupShown()) << "not while the bar moves";
            EXPECT_TRUE(indicator->Animate());
        }
        before = indicator->progress;
    }
    ASSERT_FALSE(indicator->animate);
    EXPECT_TRUE(jumped);
    EXPECT_FALSE(Jumped(1) || Jumped(2));
    // 9 of 15.
    EXPECT_NEAR(indicator->progress, 0.6f, 1e-6f);
    EXPECT_NEAR(indicator->progressBar->fillAmount(), 0.6f, 1e-6f);
    // The flag is lowered once its present has been handed on, so the same threshold cannot pay
    // twice.
    EXPECT_EQ(indicator->grantReward, (std::array<bool, 3>{}));
    // The number runs from the old progress to the new one, never back, as the bar rises.
    ASSERT_GT(shown.size(), 10u);
    // More than ten samples make the sorted check below mean something; a number that leapt
    // straight from 3 to 9 would pass it as well.
    EXPECT_EQ(shown.front(), 3);
    EXPECT_EQ(shown.back(), 9);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));

    EXPECT_TRUE(PopupShown()) << "opened as the bar stood still";
    EXPECT_EQ(PresentShown(), 0);
    EXPECT_EQ(popup->rewards, MissionsManager::GetActualMissionRewards()[0]);
    EXPECT_TRUE(indicator->rewardQueue.empty());
    // The popup is still open here, yet nothing waits behind it, so the summary need not be held
    // back any longer.
    EXPECT_FALSE(indicator->Animate());
    // Set 1 holds 100 coins, and they are in the profile before any tap.
    EXPECT_EQ(profile().coins, coins + 100);
}

TEST_F(MissionIndicatorTest, TwoCrossedThresholdsOpenTwoPopupsTheSecondOnceTheFirstHasClosed) {
    indicator->Prepare(1);
    const int coins = profile().coins;
    // From 3 to 12 the bar passes 5 and 10 but not 15. Index 0 leaves the queue as its popup
    // opens, which leaves index 1 waiting.
    Gain(12);
    ASSERT_TRUE(runner.RunUntil([&] { return PopupShown(); }, 120));
    EXPECT_EQ(PresentShown(), 0);
    EXPECT_EQ(indicator->rewardQueue, std::vector<int>{1});
    EXPECT_TRUE(indicator->Animate()) << "the summary's Continue waits for the second";

    ClaimAndWaitUntilClosed();
    // Five frames are enough, because the second popup follows the closing of the first with no
    // further input.
    ASSERT_TRUE(runner.RunUntil([&] { return PopupShown(); }, 5));
    EXPECT_EQ(PresentShown(), 1);
    EXPECT_EQ(popup->rewards, MissionsManager::GetActualMissionRewards()[1]);
    EXPECT_FALSE(indicator->Animate());
    ClaimAndWaitUntilClosed();
    // A second with nothing opening shows that the queue has run dry.
    runner.Step(60);
    EXPECT_FALSE(PopupShown()) << "two thresholds, two popups";
    EXPECT_EQ(profile().coins, coins + 100 + 250);
}

TEST_F(MissionIndicatorTest, ReachingTheGoalFadesTheMarkerOverTheLastTwentiethOfTheBar) {
    // Starting at 12 of 15, or 0.8, leaves the first two thresholds behind, so only the goal is
    // passed.
    profile().actMissionValue = 12;
    indicator->Prepare(1);
    Gain(15);
    bool halfFaded = false;
    while (indicator->animate) {
        runner.Step();
        const float alpha = indicator->indicatorImage->color().a;
        // Up to 0.95 the marker is opaque, and from there it fades in a straight line: at 0.975
        // the alpha is 0.025 / 0.05, or 0.5. The frame in which the bar stops is kept out of the
        // formula and checked after the loop.
        if (indicator->progress <= 0.95f) {
            EXPECT_FLOAT_EQ(alpha, 1.0f) << indicator->progress;
        } else if (indicator->animate) {
            EXPECT_NEAR(alpha, (1.0f - indicator->progress) / 0.05f, 1e-4f);
            halfFaded = halfFaded || (alpha > 0.0f && alpha < 1.0f);
        }
    }
    // Without this, a marker that went from 1 to 0 between two frames would pass.
    EXPECT_TRUE(halfFaded);
    EXPECT_FLOAT_EQ(indicator->indicatorImage->color().a, 0.0f);
    EXPECT_EQ(PresentShown(), 2) << "the goal's present pays";
}

// A goal of 0 (which no mission file should hold) and a change that changes nothing leave the
// bar where it was and end the move at once, with no division by nothing on the way.
TEST_F(MissionIndicatorTest, AGoalOfNothingAndAChangeOfNothingEndAtOnceWithFiniteNumbers) {
    // With no popup joined, the cases look at the bar alone.
    indicator->missionRewardsPopup = nullptr;
    struct Case {
        const char* name;
        std::array<int32_t, 3> tresholds;
        int32_t from;
        int32_t to;
    };
    const Case cases[] = {
        {"a goal of nothing", {0, 0, 0}, 0, 2},
        {"the same progress again", {5, 10, 15}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run on the same widget, so Prepare() also has to replace the thresholds and
        // positions the case before left behind.
        StartMission(MISSION_TYPE::COLLECT_STARS, c.tresholds, c.from);
        indicator->Prepare(1);
        Gain(c.to);
        runner.Step();
        EXPECT_FALSE(indicator->animate);
        EXPECT_EQ(ShownValue(), c.to);
        // A division by the zero goal would show here: 0 / 0 gives NaN and 2 / 0 infinity, and
        // neither is finite.
        for (const float value :
             {indicator->progress, indicator->progressBar->fillAmount(),
              indicator->indicator->anchorMin().y, indicator->presents[0]->anchorMin().y,
              indicator->presents[2]->anchorMin().y,
              indicator->tooltips[0]->GetComponent<ui::RectTransform>()->anchorMin().y}) {
            EXPECT_TRUE(std::isfinite(value)) << value;
        }
    }
}

TEST_F(MissionIndicatorTest, WithoutAPopupTheQueueFillsAndTheWidgetIsDoneOnceTheBarStops) {
    indicator->missionRewardsPopup = nullptr;
    indicator->Prepare(1);
    // 11 passes 5 and 10. Both stay queued as nothing takes them out, and Animate() must still
    // turn false or the summary would wait for ever.
    Gain(11);
    ASSERT_TRUE(runner.RunUntil([&] { return !indicator->animate; }, 120));
    EXPECT_EQ(indicator->rewardQueue, (std::vector<int>{0, 1}));
    EXPECT_FALSE(indicator->Animate());
    runner.Step(30);
    EXPECT_FALSE(PopupShown());
}

// Threshold 0 pays three rewards, 1 four and 2 six: one row of three, then three over a centred
// one, then three over three.
TEST_F(MissionIndicatorTest, ATooltipLaysItsRewardsOutInOneRowUpToThreeAndInTwoRowsFromFour) {
    indicator->Prepare(1);
    runner.Step();
    struct Expected {
        float aspect;
        float below;
        std::array<std::vector<float>, 3> centres;  // per row container
        std::vector<std::string> counts;            // in reward order
    };
    // An icon is 0.3333 of the row wide, so three have their centres at 0.5, 1.5 and 2.5 widths:
    // 0.16665, 0.49998 and 0.83331. Container 0 serves the single row, 1 and 2 the upper and lower
    // of two. An empty list stands for a container switched off, and an empty count for a hidden
    // label, as with a single hammer.
    const Expected expected[] = {
        {3.5f, 0.076f, {{{0.16665f, 0.49998f, 0.83331f}, {}, {}}}, {"100", "", "30m"}},
        {2.0f,
         0.035f,
         {{{}, {0.16665f, 0.49998f, 0.83331f}, {0.5f}}},
         {"250", "x2", "50", "1h30m"}},
        {2.0f,
         0.035f,
         {{{}, {0.16665f, 0.49998f, 0.83331f}, {0.16665f, 0.49998f, 0.83331f}}},
         {"500", "x2", "x2", "", "", "x3"}},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Expected& e = expected[i];
        const engine::GameObject& tooltip = *indicator->tooltips[i];
        EXPECT_FLOAT_EQ(tooltip.GetComponent<ui::AspectRatioFitter>()->aspectRatio(), e.aspect);
        // The tooltip hangs a little under its present: the first at 1/3 - 0.076, about 0.257.
        EXPECT_NEAR(tooltip.GetComponent<ui::RectTransform>()->anchorMin().y,
                    indicator->presents[i]->anchorMin().y - e.below, 1e-6f);
        EXPECT_FLOAT_EQ(indicator->tooltipsCanvasGroup[i]->alpha(), 0.0f);
        std::vector<std::string> counts;
        // Walking the containers in order reads the upper row before the lower one, so the counts
        // come out in the order of the reward set.
        for (size_t r = 0; r < 3; ++r) {
            const engine::GameObject& row = *indicator->rewardsContents[i].array[r];
            EXPECT_EQ(row.activeSelf(), !e.centres[r].empty()) << "row " << r;
            std::vector<float> centres;
            for (const engine::Transform* child : row.transform().children()) {
                const auto* rect = child->gameObject().GetComponent<ui::RectTransform>();
                centres.push_back(0.5f * (rect->anchorMin().x + rect->anchorMax().x));
                EXPECT_NEAR(rect->anchorMax().x - rect->anchorMin().x, 0.3333f, 1e-4f);
                EXPECT_FLOAT_EQ(rect->anchorMin().y, 1.0f);
                EXPECT_FLOAT_EQ(child->localScale().x, 0.7f);
                const auto* icon = child->gameObject().GetComponent<MissionRewardIcon>();
                counts.push_back(icon->count->gameObject().activeSelf() ? icon->count->text() : "");
            }
            ASSERT_EQ(centres.size(), e.centres[r].size()) << "row " << r;
            for (size_t k = 0; k < centres.size(); ++k) {
                EXPECT_NEAR(centres[k], e.centres[r][k], 1e-4f) << "row " << r << " icon " << k;
            }
        }
        EXPECT_EQ(counts, e.counts);
    }
}

TEST_F(MissionIndicatorTest, APresentShowsItsTooltipWhileTheBarStandsAndItClosesByItself) {
    indicator->Prepare(1);
    // 4 stays short of the first threshold, so the bar moves but no popup opens over the tooltips.
    Gain(4);
    // Presents are numbered from 1 here while the arrays count from 0, so 2 is answered by tooltip
    // 1.
    indicator->PresentClicked(2);
    EXPECT_FLOAT_EQ(indicator->tooltipDPer[1], 0.0f) << "not while the bar moves";
    ASSERT_TRUE(runner.RunUntil([&] { return !indicator->animate; }, 120));

    indicator->PresentClicked(2);
    // Eleven frames, under a fifth of a second, see the fade-in through.
    runner.Step(11);
    const ui::CanvasGroup& group = *indicator->tooltipsCanvasGroup[1];
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_TRUE(group.blocksRaycasts());
    EXPECT_FLOAT_EQ(indicator->tooltipsCanvasGroup[0]->alpha(), 0.0f);
    // About 1.7 s on it has gone again, and lets the pointer through.
    runner.Step(110);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(group.blocksRaycasts());

    // A press anywhere puts an open one away at once.
    indicator->PresentClicked(3);
    runner.Step(11);
    ASSERT_FLOAT_EQ(indicator->tooltipsCanvasGroup[2]->alpha(), 1.0f);
    runner.PressAt({-2.0f, -4.5f});
    runner.Step(11);
    EXPECT_FLOAT_EQ(indicator->tooltipsCanvasGroup[2]->alpha(), 0.0f);
}

}  // namespace
