/*
 * Checks the colour pair chosen for a range of chip ids, then runs one caption from its
 * preparation to its removal. The first part calls the static lookup and needs no scene. The
 * second builds a caption with a rising clip, prepares it with a text and a chip id, and steps
 * frames until the object is gone.
 */
#include "level/display/PointsCaption.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/Animation.h"
#include "engine/render/TextLabel.h"
#include "level/display/DisplayClips.h"

namespace {

// Scales channels from 0 to 255 down to fractions without clamping, so 264 gives about 1.04 and
// 291 about 1.14.
engine::Color Rgb(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

TEST(PointsCaptionTest, EachChipGetsItsTwoColoursOneAboveTheOther) {
    const struct {
        int chipId;
        engine::Color top;
        engine::Color bottom;
    } cases[] = {
        {1, Rgb(255, 255, 214), Rgb(255, 234, 0)},
        {502, Rgb(255, 255, 214), Rgb(255, 234, 0)},  // a coin, in yellow
        {6, Rgb(201, 253, 175), Rgb(72, 291, 2)},     // more than full green, drawn full
        {401, Rgb(264, 253, 155), Rgb(255, 118, 118)},
        // The hedgehog's own points show white over grey rather than nothing at all.
        {7, Rgb(255, 255, 255), Rgb(160, 160, 160)},
        {999, engine::Color::Clear(), engine::Color::Clear()},
    };
    // An id with no colours of its own, such as 999, gets a clear pair instead of failing.
    for (const auto& c : cases) {
        const PointsCaption::Colours colours = PointsCaption::ColoursFor(c.chipId);
        EXPECT_EQ(colours.top, c.top) << c.chipId;
        EXPECT_EQ(colours.bottom, c.bottom) << c.chipId;
    }
}

TEST(PointsCaptionTest, PreparedCaptionRisesAndRemovesItself) {
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    PointsCaption* caption = nullptr;
    {
        engine::Engine::BuildScope scope(engine);
        engine::GameObject* root = engine.CreateObject("PointsCaption");
        engine::GameObject* text = engine.CreateObject("text", &root->transform());
        text->AddComponent<engine::TextLabel>();
        auto* rise = text->AddComponent<engine::Animation>();
        rise->AddClip(DisplayClips::PointsCaptionRise());
        // The clip starts by itself, so neither the test nor the preparing call has to play it.
        rise->SetPlayAutomatically(true);
        caption = root->AddComponent<PointsCaption>();
    }
    caption->Prepare("250", 502);
    // The test never assigns the label, so the caption must have found it on its child by now.
    ASSERT_TRUE(caption->text);
    EXPECT_EQ(caption->text->text(), "250");
    ASSERT_TRUE(caption->text->gradient().has_value());
    EXPECT_EQ(caption->text->gradient()->top, Rgb(255, 255, 214));
    EXPECT_EQ(caption->text->gradient()->bottom, Rgb(255, 234, 0));
    EXPECT_EQ(caption->text->color(), engine::Color::White());

    // The raw caption pointer is no use once the object is destroyed. This reference turns false
    // at that point, so it can still be asked after 70 frames.
    const engine::Ref<engine::GameObject> object = &caption->gameObject();
    runner.Step(30);
    EXPECT_TRUE(object) << "still rising";
    runner.Step(40);
    EXPECT_FALSE(object) << "gone once its clip played";
}

}  // namespace
