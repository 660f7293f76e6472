/*
 * Follows single chips through matching, moving, landing and being destroyed. The tests reach
 * chips through the tiles that hold them and step the frame loop by hand, because movement,
 * bounces and particles come about over frames. A chip can change tiles during a fall, so the fall
 * test watches two tiles and sees the chip pass from one to the other. Counters and the matching
 * rule are checked without stepping.
 */
#include "board/Chip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;
using Names = std::vector<std::string>;

TEST(ChipTest, KindsMatchByColourUpToTheRainbow) {
    struct Case {
        int a, b;
        bool match;
    };
    // Ids match when they agree modulo 100, as 105 and 5 do. The limit of 400 is included, so 400
    // matches 100, but 401 does not even match itself, and neither does a negative id.
    const Case cases[] = {{105, 5, true},    {7, 307, true},    {3, 203, true},    {3, 4, false},
                          {401, 401, false}, {501, 501, false}, {452, 452, false}, {-1, -1, false},
                          {-5, 95, false},   {400, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " with " + std::to_string(c.b));
        EXPECT_EQ(Chip::ChipsMatches(c.a, c.b), c.match);
    }
}

// Frames from the move's start until the chip rests.
int FramesToRest(BoardHarness& h, Chip& chip) {
    int frames = 0;
    // Both conditions are needed: a bouncing chip no longer counts as busy but is not at rest yet.
    while (chip.IsBusy() || chip.state != Chip::STATE_IDDLE) {
        h.runner().Step();
        ++frames;
        // The cap keeps a chip that never rests from hanging the test; the result is then 501.
        if (frames > 500) {
            break;
        }
    }
    return frames;
}

TEST(ChipTest, SwapsTakeTenFramesAndShufflesEndOnTheirCell) {
    BoardHarness h;
    h.Load("1 2\n3 4");
    h.board().SwapTiles(*h.tile(0, 0), *h.tile(0, 1));
    EXPECT_EQ(FramesToRest(h, *h.tile(0, 0)->chip), 10);
    h.board().SwapTilesShuffle(*h.tile(0, 0), *h.tile(1, 1));
    FramesToRest(h, *h.tile(0, 0)->chip);
    // The comparison is exact, so a chip that stops slightly off its tile fails.
    EXPECT_EQ(h.tile(0, 0)->chip->Position().x, h.tile(0, 0)->x());
    EXPECT_EQ(h.tile(0, 0)->chip->Position().y, h.tile(0, 0)->y());
}

TEST(ChipTest, AFallAcceleratesIsHandedOnWithItsSpeedAndBounces) {
    BoardHarness h;
    // The level is started directly and stepped by the test, so that the fall can be followed from
    // its first frame.
    h.game().StartLevel(BoardText::Parse("1 . .\n_ . .\n_ . .").value(), 1);
    h.runner().Step();
    Tile& middle = *h.tile(1, 0);
    Tile& bottom = *h.tile(2, 0);
    ASSERT_TRUE(middle.chip);
    EXPECT_NEAR(middle.chip->per, 0.0f, 1e-6f) << "starts on the frame it is handed over";
    h.runner().Step();
    // The first step already includes one frame's acceleration of 0.003.
    EXPECT_NEAR(middle.chip->per, BoardController::chipFallStartSpeed + 0.003f, 1e-6f);
    EXPECT_TRUE(middle.chip->IsMoveing());
    // The tile loses its chip inside a step, so the pointer is checked before the progress is
    // read.
    while (middle.chip && middle.chip->per < 0.8f) {
        h.runner().Step();
    }
    // Past 0.8 of its fall the chip is handed on in the same frame, keeping its speed.
    ASSERT_FALSE(middle.chip);
    ASSERT_TRUE(bottom.chip);
    // A chip that began a new fall here would be back near the starting speed.
    EXPECT_GT(bottom.chip->speed, BoardController::chipFallStartSpeed + 0.01f);
    while (bottom.chip->state != Chip::STATE_BOUNCE) {
        EXPECT_TRUE(bottom.chip->IsBusy());
        h.runner().Step();
    }
    // A bounce counts as neither busy nor moving, although the chip still has to come to rest.
    EXPECT_FALSE(bottom.chip->IsBusy());
    EXPECT_FALSE(bottom.chip->IsMoveing());
    FramesToRest(h, *bottom.chip);
    EXPECT_EQ(bottom.chip->Position().y, bottom.y());
}

TEST(ChipTest, ChipsLandingTogetherSoundOnce) {
    BoardHarness h;
    // The liners in the corner keep a move on the board.
    h.Load("1 2 3 .\n_ _ _ .\n_ _ _ .\n. . H4 V5");
    h.RunUntilSettled();
    // Three chips fall the same distance in columns 0 to 2, and the channel still holds a single
    // clip.
    EXPECT_EQ(h.PlayedOnReservedChannel(1), Names{"chipDrop"});
}

TEST(ChipTest, ABushLosesOneLevelPerDestruction) {
    BoardHarness h;
    h.Load("b3 1\n2 3");
    Tile& tile = *h.tile(0, 0);
    tile.DestroyChip();
    EXPECT_TRUE(tile.chip->IsDestroing());
    h.RunUntilSettled();
    ASSERT_TRUE(tile.chip);
    // b3 is id 453, so one level less is 452. The chip stays on its tile until the third
    // destruction takes the last level.
    EXPECT_EQ(tile.chip->id, 452);
    EXPECT_EQ(tile.chip->state, Chip::STATE_IDDLE);
    tile.DestroyChip();
    h.RunUntilSettled();
    tile.DestroyChip();
    h.RunUntilSettled();
    EXPECT_FALSE(tile.chip);
}

TEST(ChipTest, DestroyParticlesByKind) {
    struct Case {
        const char* cell;
        const char* particles;  // none: ""
    };
    // The number in the name does not follow the colour in order: 4, 5 and 6 give 3, 2 and 1. A
    // special has its own burst, so H5 gives 0 where a plain 5 gives 2.
    const Case cases[] = {{"5", "ChipDestroyParticles2"},  {"H5", "ChipDestroyParticles0"},
                          {"4", "ChipDestroyParticles3"},  {"6", "ChipDestroyParticles1"},
                          {"b2", "BushDestroyParticles1"}, {"C", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        BoardHarness h;
        h.Load(c.cell);
        h.tile(0, 0)->DestroyChip();
        for (int frame = 0; frame < 30; ++frame) {
            h.runner().Step();
        }
        Names bursts;
        for (engine::Transform* child : h.board().transform().children()) {
            const std::string& name = child->gameObject().name();
            if (name.find("Particles") != std::string::npos) {
                bursts.push_back(name);
            }
        }
        EXPECT_EQ(bursts, *c.particles ? Names{c.particles} : Names{});
    }
}

TEST(ChipTest, ThiefCountersCountDownToZeroAndBackUp) {
    BoardHarness h;
    h.Load("2t 1 .\n3 4 .\n. H4 V5");  // the liners keep a move on the board
    Chip& thief = *h.tile(0, 0)->chip;
    Chip& plain = *h.tile(0, 1)->chip;
    EXPECT_EQ(thief.thiefCounter, 5);
    // Six steps down from 5 would reach -1; the counter stops at 0.
    for (int i = 0; i < 6; ++i) {
        thief.DecraseThiefCounter();
    }
    EXPECT_EQ(thief.thiefCounter, 0);
    thief.IncreaseThiefCounter();
    // A chip without the thief mark ignores the call.
    plain.IncreaseThiefCounter();
    EXPECT_EQ(thief.thiefCounter, 1);
    EXPECT_EQ(plain.thiefCounter, 0);
}

TEST(ChipTest, NoMoveLeavesTheChipAsItIs) {
    BoardHarness h;
    h.Load("1 2\n3 4");
    Chip& chip = *h.tile(0, 0)->chip;
    const engine::Vector3 before = chip.Position();
    // The target lies away from the chip, so any movement would show in the position.
    chip.MoveTo({5.0f, 5.0f, 0.0f}, Chip::NO_MOVE, DIRECTION::DOWN);
    EXPECT_EQ(chip.Position(), before);
    EXPECT_EQ(chip.state, Chip::STATE_IDDLE);
}

}  // namespace
