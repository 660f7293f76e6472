// The art and sounds the build makes are where the game looks for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/io/Resources.h"

namespace {

using engine::Resources;

class PackagedDataTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::AddSearchRoot(QUILLMERE_GENERATED_DATA_DIR); }
    void TearDown() override { Resources::ClearSearchRoots(); }
};

// The names the board's templates draw with (board/BoardTemplates.cpp); a renamed or lost
// source shows up here.
TEST_F(PackagedDataTest, EverySpriteTheBoardDrawsIsThere) {
    std::vector<std::string> sprites = {"Board/Chips/rainbow",
                                        "Board/Chips/fruit",
                                        "Board/Chips/coin",
                                        "Board/Chips/mushroom_cap",
                                        "Board/Chips/thief_mask",
                                        "Board/Tiles/tile_light",
                                        "Board/Tiles/tile_dark",
                                        "Board/Tiles/selector",
                                        "Board/Layers/ivy",
                                        "Board/Layers/green_tile",
                                        "Board/Layers/monster_cover",
                                        "Board/Debris/ivy",
                                        "Board/Debris/jelly_glow",
                                        "Board/Effects/liner",
                                        "Board/Effects/bomb",
                                        "Board/Effects/rainbow_bolt",
                                        "Board/Effects/tip_vertical",
                                        "Board/Effects/tip_horizontal",
                                        "Common/white"};
    for (const char* colour : {"yellow", "orange", "red", "voilet", "blue", "green", "hedgehog"}) {
        for (const char* kind : {"", "horizontal_", "vertical_", "bomb_"}) {
            sprites.push_back(std::string("Board/Chips/") + kind + colour);
        }
    }
    for (int level = 1; level <= 3; ++level) {
        const std::string n = std::to_string(level);
        sprites.push_back("Board/Chips/bush" + n);
        for (const char* layer : {"gold", "ice_box", "chain", "stone"}) {
            sprites.push_back(std::string("Board/Layers/") + layer + n);
            sprites.push_back(std::string("Board/Debris/") + layer + n);
        }
        for (const char* colour : {"Yellow", "Orange", "Red", "Voilet", "Blue", "Green"}) {
            sprites.push_back(std::string("Board/Layers/jelly_") + colour + n);
            sprites.push_back(std::string("Board/Debris/jelly_") + colour + n);
        }
    }
    for (const char* piece : {"up_full",
                              "down_full",
                              "left_full",
                              "right_full",
                              "corner_in_down_left",
                              "corner_in_down_right",
                              "corner_in_up_left",
                              "corner_in_up_right",
                              "up_cut_both",
                              "up_cut_right",
                              "up_cut_left",
                              "down_cut_both",
                              "down_cut_right",
                              "down_cut_left",
                              "left_cut_both",
                              "left_cut_up",
                              "left_cut_down",
                              "right_cut_both",
                              "right_cut_up",
                              "right_cut_down",
                              "corner_out_down_left",
                              "corner_out_down_right",
                              "corner_out_up_left",
                              "corner_out_up_right"}) {
        sprites.push_back(std::string("Board/Frame/") + piece);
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
