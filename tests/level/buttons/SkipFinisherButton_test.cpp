/*
 * Hides the skip button twice in a row and checks that the slide plays through once and then
 * switches the object off. The second call arrives while the first slide is running and must leave
 * its progress alone.
 */
#include "level/buttons/SkipFinisherButton.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/Animation.h"
#include "level/buttons/ButtonClips.h"

namespace {

TEST(SkipFinisherButtonTest, HidingTwiceSlidesAwayOnceThenSwitchesOff) {
    engine::HeadlessRunner runner;
    engine::GameObject* object = runner.engine().CreateObject("SkipFinisherButton");
    auto* button = object->AddComponent<SkipFinisherButton>();
    button->animation = object->AddComponent<engine::Animation>();
    button->animation->AddClip(ButtonClips::TutorialTipDownBack());
    runner.Step();

    button->Hide();
    EXPECT_TRUE(button->animation->IsPlaying(SkipFinisherButton::kHideClip));
    runner.Step(6);
    // The time has to be above zero here, because a clip restarted at zero could not be told from
    // one that had never moved.
    const float into = button->animation->normalizedTime();
    ASSERT_GT(into, 0.0f);
    button->Hide();  // the bonus phase ends while the tap's hide still plays
    EXPECT_EQ(button->animation->normalizedTime(), into) << "not played again";
    EXPECT_TRUE(object->activeSelf());
    ASSERT_TRUE(runner.RunUntil([&] { return !object->activeSelf(); }, 60));
    EXPECT_FALSE(button->animation->isPlaying());
}

}  // namespace
