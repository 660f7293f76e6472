/*
 * Checks a token that waits, takes one move from the game, flies to a cell and reports its row and
 * column. Send runs one such trip on a loaded board, checks what must hold at each stage and
 * returns the frame counts and landings. The test calls it twice, with moves left and with none.
 */
#include "level/objectives/ThiefCharger.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "level/GameController.h"
#include "tests/level/LevelWidgets.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;

// No two neighbours are alike, so nothing on this board matches by itself and the move count
// changes through the token alone.
constexpr const char* kBoard = R"(
moves: 7
1 2 3
2 3 1
3 1 2
)";

struct Trip {
    int framesToTakeOff = 0;  // the frame on which the move went
    int framesToLand = 0;     // after take-off
    int movesAfter = 0;
    std::vector<std::pair<int, int>> landings;
};

Trip Send(BoardHarness& h, int delayMs) {
    engine::Engine& engine = h.engine();
    ThiefCharger* token = nullptr;
    engine::GameObject* label = nullptr;
    {
        engine::Engine::BuildScope scope(engine);
        engine::GameObject* object = engine.CreateObject("ThiefCharger");
        object->transform().SetLocalPosition({0.0f, 4.0f, -50.0f});
        auto* particles = object->AddComponent<engine::ParticleSystem>();
        // Switched off so that the emission seen at take-off is started by the token.
        particles->settings().playOnAwake = false;
        token = object->AddComponent<ThiefCharger>();
        label = engine.CreateObject("label", &object->transform());
        token->textContainer = label;
    }
    Trip trip;
    token->Initialize(1, 2, {1.0f, 0.0f, -50.0f}, delayMs,
                      [&trip](int r, int c) { trip.landings.emplace_back(r, c); });
    EXPECT_EQ(token->direction, ThiefCharger::DIR);
    const int moves = h.game().moves;
    // Kept to ask later whether the object is gone, when the token pointer can no longer be used.
    const engine::Ref<engine::GameObject> object = &token->gameObject();
    int frame = 0;
    // A trip takes about 18 + 50 = 68 frames, so 200 is just a stop for a token that does not
    // land.
    while (trip.landings.empty() && frame < 200) {
        h.runner().Step();
        ++frame;
        // Take-off is the first frame that finds startFly set; before it, the label must be hidden
        // and the move not yet taken.
        if (trip.framesToTakeOff == 0 && token->startFly) {
            trip.framesToTakeOff = frame;
            EXPECT_TRUE(label->activeSelf()) << "the label flies with it";
            EXPECT_TRUE(token->particles->isEmitting());
        }
        if (trip.framesToTakeOff == 0) {
            EXPECT_EQ(h.game().moves, moves) << "nothing taken while it waits, frame " << frame;
            EXPECT_FALSE(label->activeSelf());
        }
    }
    trip.framesToLand = frame - trip.framesToTakeOff;
    trip.movesAfter = h.game().moves;
    // Read right at the landing, because the token is destroyed during the 70 frames stepped
    // below.
    const engine::Vector3 at = token->transform().localPosition();
    EXPECT_NEAR(at.x, 1.0f, 1e-5f);
    EXPECT_NEAR(at.y, 0.0f, 1e-5f) << "on the thief";
    EXPECT_EQ(label->transform().localScale().x, 0.0f) << "shrunk away on arrival";
    EXPECT_FALSE(token->particles->isEmitting());
    h.runner().Step(70);
    EXPECT_EQ(trip.landings.size(), 1u);
    EXPECT_FALSE(object) << "gone a second after landing";
    return trip;
}

TEST(ThiefChargerTest, TokenWaitsTakesAMoveAndFliesToTheThief) {
    BoardHarness h;
    level_widgets::GiveWidgetSounds(h.sound());
    h.Load(kBoard);
    const int moves = h.game().moves;
    const Trip trip = Send(h, 300);
    // At sixty frames a second 300 ms are 0.3 * 60 = 18 frames.
    EXPECT_NEAR(trip.framesToTakeOff, 18, 1) << "300 ms";
    EXPECT_NEAR(trip.framesToLand, 50, 1);
    EXPECT_EQ(trip.movesAfter, moves - 1);
    EXPECT_EQ(trip.landings, (std::vector<std::pair<int, int>>{{1, 2}}));
    const std::vector<std::string> played = h.TakePlayedClips();
    EXPECT_EQ(std::count(played.begin(), played.end(), "finisherCharger"), 1);

    // With no moves left the count must stay at 0 and not fall to -1.
    h.game().moves = 0;
    const Trip late = Send(h, 300);
    EXPECT_EQ(late.movesAfter, 0) << "nothing left to take";
    EXPECT_EQ(late.landings.size(), 1u) << "and it still flies";
}

}  // namespace
