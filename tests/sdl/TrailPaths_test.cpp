#include "engine/sdl/TrailPaths.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/TrailRenderer.h"

namespace {

using engine::sdl::TrailPaths;

TEST(TrailPathsTest, FollowsTheObjectForTheTrailsTimeAndStartsAfreshWhenCleared) {
    engine::Engine engine;
    auto* trail = engine.CreateObject("token")->AddComponent<engine::TrailRenderer>();
    trail->SetTime(0.25f);
    TrailPaths paths;
    uint64_t frame = 0;
    auto follow = [&](float x, double now) {
        return paths.Follow(*trail, {x, 0.0f, 0.0f}, now, ++frame).points.size();
    };
    EXPECT_EQ(follow(0.0f, 0.0), 1u);
    EXPECT_EQ(follow(0.0f, 0.1), 1u);  // standing still adds nothing
    EXPECT_EQ(follow(1.0f, 0.2), 2u);
    EXPECT_EQ(follow(2.0f, 0.3), 3u);
    EXPECT_EQ(follow(3.0f, 0.5), 2u);  // points older than the trail's time are gone
    trail->SetEmitting(false);
    EXPECT_EQ(follow(4.0f, 0.6), 1u);
    trail->SetEmitting(true);
    trail->Clear();
    EXPECT_EQ(follow(5.0f, 0.6), 1u);  // a cleared trail does not streak from its old place
    paths.Prune(frame + 1);            // not followed on that frame: its object is gone
    EXPECT_EQ(paths.size(), 0u);
}

}  // namespace
