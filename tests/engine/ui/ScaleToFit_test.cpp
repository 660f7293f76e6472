#include "engine/ui/ScaleToFit.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::ScaleToFit;

// A 960 x 1500 window with 20 and 130 kept clear: whole on a tall screen, shrunk by the
// tighter side on a wide one, never enlarged.
TEST(ScaleToFitTest, ShrinksByTheTighterSideAndNeverGrows) {
    struct Case {
        const char* name;
        engine::Vector2 room;
        float scale;
    };
    const Case cases[] = {
        {"upright phone", {1080.0f, 1920.0f}, 1.0f},
        {"wide screen", {1920.0f, 1080.0f}, 820.0f / 1500.0f},
        {"narrow", {500.0f, 1920.0f}, 460.0f / 960.0f},
        {"smaller than the margins", {30.0f, 200.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(ScaleToFit::ScaleFor({960.0f, 1500.0f}, c.room, {20.0f, 130.0f}), c.scale);
    }
}

}  // namespace
