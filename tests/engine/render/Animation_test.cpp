/*
 * Drives animation clips frame by frame on a headless engine and checks the pose, the play state
 * and the end callback they produce. The fixture puts a sprite, a listener and an Animation on one
 * object, so a clip's tracks write to the transform and the sprite while the listener records
 * finished clips. Time moves in Runner.Step, at 60 frames a second. Play and Sample set their pose
 * at once, before a frame has run.
 */
#include "engine/render/Animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/HeadlessRunner.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace {

using engine::AnimatedProperty;
using engine::Animation;
using engine::AnimationClip;

// Hears the ends of clips on its object, and can act on them as a window does.
class EndListener : public engine::Behaviour {
public:
    std::vector<std::string> ends;
    // Makes the callback deactivate its own object, so the engine has to cope with that change
    // while it is still reporting the end.
    bool switchOffOnEnd = false;

protected:
    void OnAnimationEnd(const std::string& clip) override {
        ends.push_back(clip);
        if (switchOffOnEnd) {
            gameObject().SetActive(false);
        }
    }
};

// 0.5 s: x from 0 to 10, alpha from 1 to 0.
std::shared_ptr<AnimationClip> FadeOut() {
    auto clip = std::make_shared<AnimationClip>("fadeOut", 0.5f);
    // The keys of this track are given out of order on purpose: the x values checked below hold
    // only if AddTrack accepts keys in whatever order they come.
    clip->AddTrack(AnimatedProperty::PositionX, {{0.5f, 10.0f}, {0.0f, 0.0f}});
    clip->AddTrack(AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.5f, 0.0f}});
    return clip;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = engine().CreateObject("window");
        sprite = object->AddComponent<engine::SpriteRenderer>();
        listener = object->AddComponent<EndListener>();
        animation = object->AddComponent<Animation>();
        animation->AddClip(FadeOut());
    }
    engine::Engine& engine() { return runner.engine(); }

    // Owns the engine, and with it the object and components behind the raw pointers below, which
    // are good only while the runner lives.
    engine::HeadlessRunner runner;
    engine::GameObject* object = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    EndListener* listener = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, ClipThatPlaysOnceEndsInItsLastPoseAndTellsTheObject) {
    // Sits on another object, to show that the end of a clip is reported to the animated object
    // alone.
    auto* bystander = engine().CreateObject("other")->AddComponent<EndListener>();
    ASSERT_TRUE(animation->Play("fadeOut"));
    EXPECT_TRUE(animation->IsPlaying("fadeOut"));
    runner.Step(15);  // a quarter second in
    EXPECT_NEAR(object->transform().localPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(sprite->color().a, 0.5f, 1e-3f);
    EXPECT_NEAR(animation->normalizedTime(), 0.5f, 1e-3f);
    EXPECT_TRUE(listener->ends.empty());

    // 35 frames in all, about 0.58 s, so the 0.5 s clip is overrun. The pose must rest exactly on
    // the last keys instead of running past them.
    runner.Step(20);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.0f);
    EXPECT_FLOAT_EQ(animation->normalizedTime(), 1.0f);
    EXPECT_EQ(listener->ends, std::vector<std::string>{"fadeOut"});
    EXPECT_TRUE(bystander->ends.empty());
}

TEST_F(AnimationTest, ListenerMaySwitchTheObjectOffWhenTheClipEnds) {
    listener->switchOffOnEnd = true;
    animation->Play("fadeOut");
    runner.Step(40);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(listener->ends.size(), 1u);
    // Switched on again, it plays again from the start.
    object->SetActive(true);
    animation->Play("fadeOut");
    // Checked before a step: Play itself puts the object in the first pose, so the old end pose of
    // x 10 is not left standing for a frame.
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 0.0f);
    runner.Step(40);
    EXPECT_EQ(listener->ends.size(), 2u);
}

TEST_F(AnimationTest, PlayRestartsAndStopHoldsThePoseWithoutAnEnd) {
    animation->Play("fadeOut");
    runner.Step(24);
    // At 24 frames the clip is 0.4 s in, with x near 8. Playing it again starts from zero and does
    // not count as an end of the first run.
    animation->Play("fadeOut");
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 0.0f);
    runner.Step(6);
    animation->Stop();
    const float x = object->transform().localPosition().x;
    // A full second, twice the clip's length, so a clip that was still running unseen would have
    // moved x and reported its end.
    runner.Step(60);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, x);
    EXPECT_TRUE(listener->ends.empty());
    EXPECT_FALSE(animation->Play("noSuchClip"));
}

TEST_F(AnimationTest, SampleSetsAPoseWithoutPlaying) {
    // The time is a fraction of the clip, not seconds: 0.25 of 0.5 s is 0.125 s, which gives x 2.5
    // and alpha 0.75. Read as seconds it would give x 5.
    animation->Sample("fadeOut", 0.25f);
    EXPECT_NEAR(object->transform().localPosition().x, 2.5f, 1e-4f);
    EXPECT_NEAR(sprite->color().a, 0.75f, 1e-4f);
    EXPECT_FALSE(animation->isPlaying());
    animation->Sample("fadeOut", 7.0f);  // past the end of a clip that plays once
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 10.0f);
    runner.Step(5);
    EXPECT_TRUE(listener->ends.empty());
}

TEST_F(AnimationTest, LoopingClipGoesRoundAndEventsFireEachRound) {
    auto pulse = std::make_shared<AnimationClip>("pulse", 0.5f, true);
    pulse->AddTrack(AnimatedProperty::ScaleX, {{0.0f, 1.0f}, {0.25f, 2.0f}, {0.5f, 1.0f}});
    int beats = 0;
    // Fires at 0.25 s of each round, so at 0.25 s and 0.75 s here. The third would come at 1.25 s,
    // after the test has stopped.
    pulse->AddEvent(0.25f, [&beats](engine::GameObject&) { ++beats; });
    animation->AddClip(pulse);
    animation->Play("pulse");
    runner.Step(72);  // 1.2 s: two rounds and 0.2 s into the third
    EXPECT_TRUE(animation->IsPlaying("pulse"));
    EXPECT_EQ(beats, 2);
    EXPECT_NEAR(animation->normalizedTime(), 0.4f, 1e-3f);
    // At 0.2 s into the round, x scale is on its way from 1 to 2 over 0.25 s: 1 + 0.2 / 0.25 =
    // 1.8.
    EXPECT_NEAR(object->transform().localScale().x, 1.8f, 1e-3f);
    EXPECT_TRUE(listener->ends.empty());
}

TEST_F(AnimationTest, SharedClipPlaysIndependentlyOnEachObject) {
    const std::shared_ptr<const AnimationClip> shared = FadeOut();
    auto* second = engine().CreateObject("copy");
    auto* secondAnimation = second->AddComponent<Animation>();
    animation->AddClip(shared);
    secondAnimation->AddClip(shared);
    animation->Play("fadeOut");
    runner.Step(15);
    // Starts 15 frames late. After 30 frames the first object has used up its 0.5 s while this one
    // is halfway, so the play position must be kept by the Animation and not by the clip.
    secondAnimation->Play("fadeOut");
    runner.Step(15);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(secondAnimation->isPlaying());
    EXPECT_NEAR(second->transform().localPosition().x, 5.0f, 1e-3f);
}

// Colour goes to the object's sprite, else to its label, as its components stand at the time.
TEST_F(AnimationTest, ColourFollowsTheComponentsTheObjectHasNow) {
    auto* caption = engine().CreateObject("caption");
    auto* label = caption->AddComponent<engine::TextLabel>();
    auto* fade = caption->AddComponent<Animation>();
    fade->AddClip(FadeOut());
    fade->Play("fadeOut");
    runner.Step(6);  // 0.1 s
    EXPECT_NEAR(label->color().a, 0.8f, 1e-3f);

    // The sprite arrives in mid-clip and takes over the colour at the next frames: 0.2 s gives
    // alpha 0.6, while the label keeps the 0.8 it last received.
    auto* added = caption->AddComponent<engine::SpriteRenderer>();
    runner.Step(6);
    EXPECT_NEAR(added->color().a, 0.6f, 1e-3f);
    EXPECT_NEAR(label->color().a, 0.8f, 1e-3f);

    caption->RemoveComponent(added);
    runner.Step(6);  // the sprite goes at the end of the first of these frames
    EXPECT_NEAR(label->color().a, 0.4f, 1e-3f);
}

}  // namespace
