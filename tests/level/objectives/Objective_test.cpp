/*
 * Checks an objective slot during play. Prepare picks the icon and counter for a kind and lays the
 * glow over the icon, Set takes what is still missing and switches between counter and tick, and
 * PlayChargeAnimation bumps the slot when a token lands. The tests reuse one slot for several
 * kinds and counts, so state left over from an earlier call shows up as a failure.
 */
#include "level/objectives/Objective.h"

#include <gtest/gtest.h>

#include "engine/headless/HeadlessRunner.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "tests/level/LevelWidgets.h"

namespace {

class ObjectiveTest : public ::testing::Test {
protected:
    ObjectiveTest() : slot(level_widgets::MakeObjective(runner.engine())) { runner.Step(); }

    bool TickShown() const { return slot->passedTick->activeSelf(); }
    bool TickAnimating() const {
        return slot->passedTick->GetComponent<engine::Animation>()->isPlaying();
    }
    // The background is found as the counter's first child, so this depends on the order in which
    // MakeObjective adds children.
    engine::Animation& GreenTilesBackground() const {
        return *slot->counterGreenTiles->transform()
                    .GetChild(0)
                    ->gameObject()
                    .GetComponent<engine::Animation>();
    }
    float Fill() const { return slot->counterPointsProgress->GetFloat("_Fill", -1.0f); }

    // Declared before slot, because members are initialised in this order and the slot is made
    // from the runner's engine.
    engine::HeadlessRunner runner;
    Objective* slot;
};

TEST_F(ObjectiveTest, PrepareShowsTheKindsIconAndCounterAndLaysTheGlowOverIt) {
    struct Case {
        int id;
        // Pointers to members let one table name the parts of whichever slot is under test.
        engine::Ref<engine::GameObject> Objective::*icon;
        engine::Ref<engine::GameObject> Objective::*counter;
    };
    const Case cases[] = {
        {3, &Objective::iconRed, &Objective::counterNormal},
        {7, &Objective::iconBlack, &Objective::counterNormal},
        {451, &Objective::iconFlowers, &Objective::counterNormal},
        {1001, &Objective::iconPoints, &Objective::counterPoints},
        {1004, &Objective::iconIvy, &Objective::counterNormal},
        {1005, &Objective::iconMonster, &Objective::counterNormal},
        {1006, &Objective::iconGreenTiles, &Objective::counterGreenTiles},
        {1009, &Objective::iconJelly, &Objective::counterNormal},
    };
    const engine::Ref<engine::GameObject> Objective::*counters[] = {
        &Objective::labelPoints, &Objective::counterNormal, &Objective::counterPoints,
        &Objective::counterGreenTiles};
    for (const Case& c : cases) {
        // The slot is not reset between cases, so Prepare itself must hide the previous kind's
        // icon and counters.
        slot->Prepare(c.id, 20, 0);
        int iconsShown = 0;
        // Goes through the children instead of the named icons, so an icon left on from the last
        // case is counted too.
        for (engine::Transform* icon : slot->iconAnimation->transform().children()) {
            iconsShown += icon->gameObject().activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(iconsShown, 1) << c.id;
        EXPECT_TRUE((slot->*c.icon)->activeSelf()) << c.id;
        for (auto counter : counters) {
            // Points are the one kind here with two parts on: the bar and the label with the
            // target.
            const bool expected =
                counter == c.counter || (c.id == 1001 && counter == &Objective::labelPoints);
            EXPECT_EQ((slot->*counter)->activeSelf(), expected) << c.id;
        }
        EXPECT_FALSE(TickShown()) << c.id;
        EXPECT_FALSE(slot->glowAnimation->gameObject().activeSelf()) << c.id;

        const engine::Transform& icon = (slot->*c.icon)->transform();
        // The cover must follow the icon in place and sprite for each kind, at 1.15 times the
        // normal size.
        const engine::Transform& cover = *slot->glowAnimation->transform().GetChild(0);
        EXPECT_EQ(cover.localPosition(), icon.localPosition()) << c.id;
        EXPECT_EQ(cover.localScale(), engine::Vector3(1.15f, 1.15f, 1.0f)) << c.id;
        EXPECT_EQ(cover.gameObject().GetComponent<engine::SpriteRenderer>()->sprite(),
                  icon.gameObject().GetComponent<engine::SpriteRenderer>()->sprite())
            << c.id;
    }
    slot->Prepare(1001, 5000, 0);
    EXPECT_EQ(slot->labelPointsText->text(), "5000");
    // Nothing is collected yet, so the bar starts empty while the label already gives the target.
    EXPECT_EQ(Fill(), 0.0f);

    slot->Prepare(0, 0, 0);  // an empty slot shows nothing
    for (engine::Transform* icon : slot->iconAnimation->transform().children()) {
        EXPECT_FALSE(icon->gameObject().activeSelf());
    }
    for (auto counter : counters) {
        EXPECT_FALSE((slot->*counter)->activeSelf());
    }
}

TEST_F(ObjectiveTest, GreenTilesShowCellsDoneOutOfAllAndComeBackWhenReopened) {
    slot->Prepare(1006, 10, 0);
    // Set takes what is missing, so 3 of 10 is shown as 10 - 3 = 7 done.
    slot->Set(3);
    EXPECT_EQ(slot->counterGreenTilesText->text(), "7/10");
    EXPECT_TRUE(slot->counterGreenTilesText->enabled());
    EXPECT_FALSE(TickShown());
    EXPECT_FALSE(GreenTilesBackground().isPlaying()) << "shown from the start, no clip";

    // Zero missing means met: the number gives way to the tick, and the background plays its clip.
    slot->Set(0);
    EXPECT_FALSE(slot->counterGreenTilesText->enabled());
    EXPECT_TRUE(TickShown());
    EXPECT_TRUE(TickAnimating());
    EXPECT_TRUE(GreenTilesBackground().IsPlaying("gtcCounterBg"));

    // A monster's attack paints cells over: the count opens again.
    slot->Set(2);
    EXPECT_TRUE(slot->counterGreenTilesText->enabled());
    EXPECT_EQ(slot->counterGreenTilesText->text(), "8/10");
    // Reopening takes the tick away again and plays the background's other clip, so a met slot is
    // not final.
    EXPECT_FALSE(TickShown());
    EXPECT_TRUE(GreenTilesBackground().IsPlaying("gtcCounterBgBack"));
}

TEST_F(ObjectiveTest, PointsFillTheBarUntilMetAndCountsShowUntilMet) {
    slot->Prepare(1001, 5000, 0);
    slot->Set(1250);
    // 1250 of 5000 are missing, which fills 1 - 0.25 = 0.75 of the bar.
    EXPECT_FLOAT_EQ(Fill(), 0.75f);
    EXPECT_TRUE(slot->counterPointsProgress->gameObject().activeSelf());
    slot->Set(0);
    EXPECT_FALSE(slot->counterPointsProgress->gameObject().activeSelf());
    EXPECT_TRUE(TickShown());
    EXPECT_TRUE(TickAnimating());

    slot->Prepare(3, 12, 0);
    // With all 12 still missing the counter reads 12, as it counts down and not up.
    slot->Set(12);
    EXPECT_EQ(slot->counterNormalText->text(), "12");
    EXPECT_TRUE(slot->counterNormalText->enabled());
    slot->Set(0);
    EXPECT_FALSE(slot->counterNormalText->enabled());
    EXPECT_TRUE(TickShown());
    slot->Set(1);  // reopened
    EXPECT_TRUE(slot->counterNormalText->enabled());
    EXPECT_EQ(slot->counterNormalText->text(), "1");
    EXPECT_FALSE(TickShown());
}

TEST_F(ObjectiveTest, ChargeAnimationCalledWhileItPlaysRunsOnce) {
    slot->Prepare(2, 10, 0);
    engine::Animation& bump = *slot->iconAnimation;
    engine::Animation& glow = *slot->glowAnimation;
    slot->PlayChargeAnimation();
    EXPECT_TRUE(slot->chargeAnimationPlaying);
    EXPECT_TRUE(glow.gameObject().activeSelf());
    // Five frames bring the clip past its start, so that a restart would be seen as a smaller
    // time.
    runner.Step(5);
    const float into = bump.normalizedTime();
    ASSERT_GT(into, 0.0f);
    slot->PlayChargeAnimation();
    slot->PlayChargeAnimation();
    // No frame passes between the two readings, so the times can be compared exactly.
    EXPECT_EQ(bump.normalizedTime(), into) << "not started again";

    // The flag falls when the routine ends; by then both clips must have stopped and the glow must
    // be hidden.
    ASSERT_TRUE(runner.RunUntil([&] { return !slot->chargeAnimationPlaying; }, 60));
    EXPECT_FALSE(bump.isPlaying());
    EXPECT_FALSE(glow.isPlaying());
    EXPECT_FALSE(glow.gameObject().activeSelf());

    slot->PlayChargeAnimation();  // the next landing bumps again
    EXPECT_TRUE(bump.isPlaying());

    // Switched off mid-bump, the slot loses its routine but not its next bumps.
    slot->gameObject().SetActive(false);
    // No frame is stepped between off and on, so the flag and the glow have to be reset by the
    // switching itself, not by a later update. A flag left set would block further bumps, since a
    // call during a bump does nothing.
    slot->gameObject().SetActive(true);
    EXPECT_FALSE(slot->chargeAnimationPlaying);
    EXPECT_FALSE(glow.gameObject().activeSelf());
}

}  // namespace
