#include "level/objectives/TokenFlight.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

// Every token's way from (0, 0, -50) to (4, 2, -50): it leaves from the start, lands on the
// end, and halfway it stands its whole height off the straight way, to the side it was given.
TEST(TokenFlightTest, ArcBowsToItsSideAndLandsOnTheEnd) {
    const Vector3 start{0.0f, 0.0f, -50.0f};
    const Vector3 end{4.0f, 2.0f, -50.0f};
    const struct {
        float per;
        float direction;
        Vector3 expected;
    } cases[] = {
        {0.0f, 1.0f, start},
        {1.0f, 1.0f, end},
        {1.0f, -1.0f, end},
        {0.5f, 0.0f, {2.0f, 1.0f, -50.0f}},
        {0.5f, 1.0f, {2.0f, 1.75f, -50.0f}},
        {0.5f, -1.0f, {2.0f, 0.25f, -50.0f}},
        {0.25f, -1.0f, {1.0f, 0.5f - 0.75f * 0.70710678f, -50.0f}},
    };
    for (const auto& c : cases) {
        const Vector3 at = TokenFlight::ArcPoint(start, end, c.per, 0.75f, c.direction);
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f) << c.per << " " << c.direction;
        EXPECT_NEAR(at.y, c.expected.y, 1e-5f) << c.per << " " << c.direction;
        EXPECT_EQ(at.z, c.expected.z) << "the arc stays in its depth";
    }
}

}  // namespace
