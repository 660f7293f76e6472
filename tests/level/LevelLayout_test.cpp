#include "level/LevelLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LevelLayoutTest, PanelsFollowTheScreensShape) {
    struct Case {
        float aspect;
        float factor;
    };
    // Portrait panels shrink from an aspect of 0.625 to 0.75, landscape ones grow from 4:3 to
    // 1.6; outside those spans they keep their size.
    const Case portrait[] = {{0.45f, 1.0f},  {0.5625f, 1.0f}, {0.625f, 1.0f},
                             {0.7f, 0.904f}, {0.75f, 0.84f},  {0.8f, 0.84f}};
    for (const Case& c : portrait) {
        EXPECT_NEAR(LevelLayout::PortraitPanelFactor(c.aspect), c.factor, 1e-5f)
            << "portrait " << c.aspect;
    }
    const Case landscape[] = {{1.0f, 1.0f},    {1.25f, 1.0f}, {4.0f / 3.0f, 1.0f},
                              {1.5f, 1.1125f}, {1.6f, 1.18f}, {2.0f, 1.18f}};
    for (const Case& c : landscape) {
        EXPECT_NEAR(LevelLayout::LandscapePanelFactor(c.aspect), c.factor, 1e-5f)
            << "landscape " << c.aspect;
    }
}

TEST(LevelLayoutTest, TheBoardTakesTheSmallerOfItsTwoRooms) {
    struct Case {
        const char* name;
        VectorGeneric2<int> used;  // rows, columns
        int shiftRows, shiftCols;
        float scale;
        engine::Vector2 position;
    };
    // Portrait: 5 world units wide, room from y 3 down to y -3.
    const Case portrait[] = {
        // 0.96 * 5 / 8 = 0.6 beats 6 / 8 = 0.75.
        {"wide room", {8, 8}, 0, 0, 0.6f, {0.0f, 0.0f}},
        // 6 / 12 = 0.5 beats 0.6: the room between the bumpers is the limit.
        {"tall board", {12, 8}, 0, 0, 0.5f, {0.0f, 0.0f}},
        // Two empty rows at the top and one column at the right: moved up a cell, right half one.
        {"shifted", {8, 8}, -2, 1, 0.6f, {0.3f, 0.6f}},
    };
    for (const Case& c : portrait) {
        const LevelLayout::BoardPlacement board =
            LevelLayout::PortraitBoard(5.0f, 3.0f, -3.0f, c.used, c.shiftRows, c.shiftCols);
        EXPECT_FLOAT_EQ(board.scale, c.scale) << c.name;
        EXPECT_FLOAT_EQ(board.position.x, c.position.x) << c.name;
        EXPECT_FLOAT_EQ(board.position.y, c.position.y) << c.name;
        EXPECT_FLOAT_EQ(board.position.z, LevelLayout::kBoardDepth) << c.name;
    }
    // Landscape: half height 5, room from x -4 to x 6 (its middle at 1).
    const Case landscape[] = {
        // 0.9 * 10 / 8 = 1.125 beats 10 / 8 = 1.25.
        {"high room", {8, 8}, 0, 0, 1.125f, {1.0f, 0.0f}},
        // 10 / 12 = 0.8333 beats 1.125: the bumpers are the limit.
        {"wide board", {8, 12}, 0, 0, 10.0f / 12.0f, {1.0f, 0.0f}},
        {"shifted", {8, 8}, 2, -2, 1.125f, {1.0f - 1.125f, -1.125f}},
    };
    for (const Case& c : landscape) {
        const LevelLayout::BoardPlacement board =
            LevelLayout::LandscapeBoard(5.0f, -4.0f, 6.0f, c.used, c.shiftRows, c.shiftCols);
        EXPECT_FLOAT_EQ(board.scale, c.scale) << c.name;
        EXPECT_FLOAT_EQ(board.position.x, c.position.x) << c.name;
        EXPECT_FLOAT_EQ(board.position.y, c.position.y) << c.name;
    }
}

}  // namespace
