/*
 * Gives a counter caption the digits 5 down to 1 and two numbers outside that range, and compares
 * the text and both gradient colours each time. One caption is reused for all of them, so every
 * call has to replace what the last one left. The fade-out clip is asked for at the end.
 */
#include "level/captions/CounterCaption.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/Animation.h"
#include "engine/render/TextLabel.h"
#include "level/captions/CaptionClips.h"

namespace {

// Turns 0 to 255 channels into fractions with full alpha. Nothing is clamped here, so the 291 used
// below becomes about 1.14.
engine::Color Rgb(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

TEST(CounterCaptionTest, EachDigitGetsItsColoursOneAboveTheOther) {
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    CounterCaption* caption = nullptr;
    {
        engine::Engine::BuildScope scope(engine);
        engine::GameObject* root = engine.CreateObject("CounterCaption");
        engine::GameObject* text = engine.CreateObject("text", &root->transform());
        text->AddComponent<engine::TextLabel>();
        text->AddComponent<engine::Animation>()->AddClip(CaptionClips::CounterCaptionFadeOut());
        // The label and the animation are never assigned by the test. The caption finds those of
        // its child, which is why the child is complete before the caption is added.
        caption = root->AddComponent<CounterCaption>();
    }
    const struct {
        int number;
        engine::Color top;
        engine::Color bottom;
    } cases[] = {
        {5, Rgb(127, 238, 253), Rgb(0, 136, 255)},
        {4, Rgb(201, 253, 175), Rgb(72, 291, 2)},
        {3, Rgb(255, 255, 214), Rgb(255, 234, 0)},
        {2, Rgb(255, 225, 197), Rgb(255, 125, 0)},
        {1, Rgb(240, 173, 173), Rgb(231, 3, 3)},
        {0, engine::Color::Clear(), engine::Color::Clear()},
        {6, engine::Color::Clear(), engine::Color::Clear()},
    };
    // For 0 and 6 the number is still written and a gradient is still set, but both of its colours
    // are clear.
    for (const auto& c : cases) {
        caption->Set(c.number);
        EXPECT_EQ(caption->text->text(), std::to_string(c.number));
        ASSERT_TRUE(caption->text->gradient().has_value());
        EXPECT_EQ(caption->text->gradient()->top, c.top) << c.number;
        EXPECT_EQ(caption->text->gradient()->bottom, c.bottom) << c.number;
        EXPECT_EQ(caption->gradientTop(), c.top);
        EXPECT_EQ(caption->gradientBottom(), c.bottom);
    }

    caption->FadeOut();
    EXPECT_TRUE(caption->animation->IsPlaying(CounterCaption::kFadeOutClip));
}

}  // namespace
