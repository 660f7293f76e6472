// The art and sounds the build makes are where the game looks for them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/BoardTemplates.h"
#include "board/JellyBlobBreakEffect.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Resources;

class PackagedDataTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR); }
    void TearDown() override { Resources::ClearSearchRoots(); }
};

void CollectSprites(const engine::GameObject& object, std::set<std::string>& sprites) {
    for (const engine::SpriteRenderer* renderer : object.GetComponents<engine::SpriteRenderer>()) {
        if (!renderer->sprite().empty()) {
            sprites.insert(renderer->sprite());
        }
    }
    // A jelly flash picks its picture by the blob's colour and hit points.
    if (const auto* jelly = object.GetComponent<JellyBlobBreakEffect>()) {
        for (const auto* colour : {&jelly->yellow, &jelly->orange, &jelly->red, &jelly->voilet,
                                   &jelly->green, &jelly->blue}) {
            sprites.insert(colour->begin(), colour->end());
        }
    }
    for (const engine::Transform* child : object.transform().children()) {
        CollectSprites(child->gameObject(), sprites);
    }
}

// Every picture of every board template, hidden parts included; a renamed or lost source
// shows up here.
TEST_F(PackagedDataTest, EverySpriteTheBoardDrawsIsThere) {
    engine::HeadlessRunner runner;
    engine::Engine& engine = runner.engine();
    BoardTemplates::Register(engine);
    std::set<std::string> sprites;
    for (const std::string& name : engine.templates().Names()) {
        engine::GameObject* made = engine.Instantiate(name, engine::Vector3{});
        ASSERT_NE(made, nullptr) << name;
        CollectSprites(*made, sprites);
    }
    EXPECT_GT(sprites.size(), 100u) << "the templates draw the board's whole art";
    for (const char* chip : {"Board/Chips/red", "Board/Chips/bomb_hedgehog", "Board/Frame/up_full",
                             "Board/Layers/jelly_Blue3", "Board/Effects/tip_vertical"}) {
        EXPECT_TRUE(sprites.count(chip)) << chip;
    }
    for (const std::string& sprite : sprites) {
        EXPECT_TRUE(Resources::Exists(sprite + ".png")) << sprite;
    }
}

// Each of the sound manager's clips is a real sound: short for an effect, long for music.
TEST_F(PackagedDataTest, EverySoundIsAWaveOfReasonableLength) {
    for (const char* effect : {"uiButton",
                               "windowApear",
                               "liveApear",
                               "chipDrop",
                               "match",
                               "badMove",
                               "objectiveCharger",
                               "liner",
                               "bomb",
                               "rainbow",
                               "selectPowerup",
                               "pwpHammer",
                               "pwpShuffler",
                               "pwpClonner",
                               "starApear",
                               "ice",
                               "cage",
                               "goldTile",
                               "levelCompleted",
                               "levelSummaryWindow",
                               "levelSummaryStar1",
                               "levelSummaryStar2",
                               "levelSummaryStar3",
                               "outOfMoves",
                               "finisherCharger",
                               "caption1",
                               "caption2",
                               "caption3",
                               "mapStarFly",
                               "mapStarFinish",
                               "takePhoto",
                               "photoSelect",
                               "claimReward",
                               "powerupCharged",
                               "monsterDeath",
                               "ivyGrowth",
                               "reward",
                               "tornado"}) {
        const engine::AudioClipHandle clip =
            engine::AudioClip::Load(std::string("Sounds/") + effect);
        EXPECT_TRUE(clip->found()) << effect;
        EXPECT_GT(clip->length(), 0.03f) << effect;
        EXPECT_LT(clip->length(), 2.0f) << effect;
    }
    for (const char* music : {"map", "level1", "level2", "level3"}) {
        const engine::AudioClipHandle clip =
            engine::AudioClip::Load(std::string("Sounds/Music/") + music);
        EXPECT_TRUE(clip->found()) << music;
        EXPECT_GT(clip->length(), 10.0f) << music;
    }
}

}  // namespace
