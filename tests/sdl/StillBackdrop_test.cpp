/*
 * Feeds one backdrop a run of frames and compares the plan it returns for each: how many items
 * from the front of the list its picture covers, and whether that picture is made on this frame.
 * Because each answer depends on the frames before it, the steps form one history.
 */
#include "engine/sdl/StillBackdrop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::sdl::StillBackdrop;
using Items = std::vector<StillBackdrop::Item>;

// `count` sprites, the one at `moved` (if any) shifted by `shift`.
Items Frame(size_t count, size_t moved = 1000, float shift = 0.0f) {
    Items items(count);
    for (size_t i = 0; i < count; ++i) {
        // The default `moved` of 1000 lies past a list of 20, so no item is shifted and two such
        // frames compare equal.
        items[i].position = {static_cast<float>(i), i == moved ? shift : 0.0f, 3.0f};
        items[i].size = {1.0f, 1.0f};
    }
    return items;
}

// Frame by frame: what the list looked like and what the backdrop made of it.
TEST(StillBackdropTest, TakesTheUnchangedBackAndMakesItAgainFromWhatStayed) {
    const StillBackdrop::View view{{0, 0, -100}, 5.0f, 540, 960};
    struct Step {
        std::string what;
        Items items;
        StillBackdrop::View view;
        StillBackdrop::Plan plan;
    };
    // Order matters here: a first picture comes on the second equal frame, but growing one from 12
    // items to 20 takes three frames at rest.
    const std::vector<Step> steps = {
        {"first frame", Frame(20), view, {0, false}},
        {"the same twice: made", Frame(20), view, {20, true}},
        {"still the same: reused", Frame(20), view, {20, false}},
        {"item 12 moves: made again of those before it", Frame(20, 12, 0.5f), view, {12, true}},
        {"it moves on: reused", Frame(20, 12, 0.7f), view, {12, false}},
        {"it comes to rest", Frame(20, 12, 1.0f), view, {12, false}},
        {"at rest twice: not grown yet", Frame(20, 12, 1.0f), view, {12, false}},
        {"at rest three frames: grown", Frame(20, 12, 1.0f), view, {20, true}},
        {"a short still run is not worth a picture", Frame(20, 5, 0.5f), view, {0, false}},
        {"then the same twice", Frame(20, 5, 0.5f), view, {20, true}},
        {"the window is resized: dropped", Frame(20), {{0, 0, -100}, 5.0f, 960, 540}, {0, false}},
    };
    StillBackdrop backdrop;
    for (const Step& step : steps) {
        EXPECT_EQ(backdrop.Next(step.items, step.view), step.plan) << step.what;
    }
}

}  // namespace
