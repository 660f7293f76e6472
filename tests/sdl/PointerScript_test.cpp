/*
 * Checks how a written list of pointer actions is read, handed out frame by frame and turned into
 * input at the pixel under a world point. The feeding test builds its actions directly, so it
 * doesn't depend on the parser.
 */
#include "engine/sdl/PointerScript.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {

using engine::sdl::PointerAction;
using engine::sdl::PointerScript;

TEST(PointerScriptTest, ReadsActionsAndHandsThemOutByFrame) {
    // The entries are out of frame order and split by both a semicolon and a space.
    auto script = PointerScript::Parse("12:up:0.5:1.5; 10:down:-0.5:1.5 12:move:0.5:1.5");
    ASSERT_TRUE(script);
    // TakeDue removes what it returns. Asking for 13 below still yields the actions of frame 12,
    // so a skipped frame loses none.
    EXPECT_TRUE(script->TakeDue(9).empty());
    EXPECT_EQ(script->TakeDue(10),
              (std::vector<PointerAction>{{10, PointerAction::Kind::Down, {-0.5f, 1.5f}}}));
    // Actions of one frame keep the order they were written in.
    EXPECT_EQ(script->TakeDue(13),
              (std::vector<PointerAction>{{12, PointerAction::Kind::Up, {0.5f, 1.5f}},
                                          {12, PointerAction::Kind::Move, {0.5f, 1.5f}}}));
    EXPECT_TRUE(script->empty());
    EXPECT_TRUE(script->TakeDue(100).empty());
}

TEST(PointerScriptTest, RefusesMalformedEntries) {
    for (const char* bad : {"10:down:1", "10:press:0:0", "0:down:0:0", "x:down:0:0", "10:down:0:y",
                            "10:down:0:0:0", "10:down:nan:0"}) {
        std::string error;
        EXPECT_FALSE(PointerScript::Parse(bad, &error)) << bad;
        // The message has to quote the refused entry.
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
    // A blank script is valid and has no actions.
    EXPECT_TRUE(PointerScript::Parse("  ")->empty());
}

// Headless runs of a script feed the input directly; they must see the pointer where the
// window's mouse events put it: on the whole pixel under the world point.
TEST(PointerScriptTest, FeedsThePointerOnThePixelUnderTheWorldPoint) {
    engine::Screen screen;  // 540 x 960
    engine::Camera camera(screen);
    EXPECT_EQ(PointerScript::MousePixel(camera, {0.0f, 0.0f}), (engine::Vector2{270.0f, 480.0f}));
    // 960 pixels over ten units make 96 per unit: 270 - 96 = 174, and 480 - 479.04 = 0.96, which
    // drops to row 0.
    EXPECT_EQ(PointerScript::MousePixel(camera, {-1.0f, 4.99f}), (engine::Vector2{174.0f, 0.0f}));

    engine::Input input;
    PointerScript::Feed(input, camera, {1, PointerAction::Kind::Down, {1.0f, -2.0f}});
    // Fed actions are read after BeginFrame. Snapping to a pixel costs up to 1/96 of a unit, hence
    // the tolerance.
    input.BeginFrame(camera);
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_NEAR(input.pointerWorldPosition().x, 1.0f, 1.0f / 96);
    EXPECT_NEAR(input.pointerWorldPosition().y, -2.0f, 1.0f / 96);
    PointerScript::Feed(input, camera, {2, PointerAction::Kind::Move, {2.0f, -2.0f}});
    PointerScript::Feed(input, camera, {2, PointerAction::Kind::Up, {2.0f, -2.0f}});
    input.BeginFrame(camera);
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_NEAR(input.pointerWorldPosition().x, 2.0f, 1.0f / 96);
}

}  // namespace
