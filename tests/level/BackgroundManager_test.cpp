/*
 * Checks which background a level number maps to, and how the template named after it is loaded.
 * The first test needs no engine. The second runs a headless one with a single template
 * registered, so one load succeeds and the other fails. The third depends on no engine being
 * current.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "level/BackgroundManager.h"
#include "tests/level/LevelSamples.h"

namespace {

TEST(BackgroundManager, EachRangeOfLevelsHasItsBackground) {
    struct Range {
        int32_t first;
        int32_t last;
        int32_t id;
    };
    // Both ends are inclusive and each range starts right after the one before, so a boundary off
    // by one fails: 16 must give 10 and 17 must give 4.
    const Range ranges[] = {
        {-5, 16, 10},      {17, 31, 4},    {32, 47, 2},   {48, 61, 9},    {62, 76, 8},
        {77, 90, 3},       {91, 107, 1},   {108, 121, 6}, {122, 138, 5},  {139, 154, 7},
        {155, 170, 3},     {171, 192, 10}, {193, 224, 4}, {225, 246, 5},  {247, 262, 10},
        {263, 277, 4},     {278, 293, 2},  {294, 307, 9}, {308, 322, 8},  {323, 336, 3},
        {337, 353, 1},     {354, 367, 6},  {368, 384, 5}, {385, 400, 7},  {401, 416, 3},
        {417, 438, 10},    {439, 470, 4},  {471, 492, 5}, {493, 508, 10}, {509, 999, 4},
        {1000, 100000, 1},
    };
    for (const Range& r : ranges) {
        EXPECT_EQ(BackgroundManager::GetBackgroundId(r.first), r.id) << r.first;
        EXPECT_EQ(BackgroundManager::GetBackgroundId(r.last), r.id) << r.last;
    }
    // Level 520 lies in 509 to 999, so its name ends in 4; level 16 closes the first range, so its
    // name ends in 10.
    EXPECT_EQ(BackgroundManager::LandscapeTemplateName(520), "CGBackgrounds/BackgroundLandscape4");
    EXPECT_EQ(BackgroundManager::PortraitTemplateName(16), "CGBackgrounds/BackgroundPortrait10");
}

TEST(BackgroundManager, InstantiatesTheTemplateUnderItsParentOrGivesNull) {
    level_test::LogCapture log;
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    engine.templates().Register("CGBackgrounds/BackgroundLandscape4", [](engine::Engine& e) {
        return e.CreateObject("BackgroundLandscape4");
    });
    engine::GameObject* layer = engine.CreateObject("background layer");

    engine::GameObject* landscape =
        BackgroundManager::LoadBackgroundLandscape(520, &layer->transform());
    ASSERT_NE(landscape, nullptr);
    EXPECT_EQ(landscape->name(), "BackgroundLandscape4");
    EXPECT_EQ(landscape->transform().parent(), &layer->transform());

    // The portrait template for the same level was not registered, so this gives null with a
    // warning; the count of one also shows that the landscape load added no line.
    EXPECT_EQ(BackgroundManager::LoadBackgroundPortrait(520, &layer->transform()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0],
              "Warning: BackgroundManager: no template \"CGBackgrounds/BackgroundPortrait4\"");
}

TEST(BackgroundManager, GivesNullWithoutAnEngine) {
    level_test::LogCapture log;
    // Stops the test if an engine is still current, since a missing template would then give null
    // too and hide the case meant here.
    ASSERT_EQ(engine::Engine::TryGet(), nullptr);
    EXPECT_EQ(BackgroundManager::LoadBackgroundLandscape(1), nullptr);
}

}  // namespace
