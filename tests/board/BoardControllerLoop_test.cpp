/*
 * Checks the board's frame loop: when it may call itself settled, what it still does after a win,
 * when it praises a move, and which sounds it plays on which channels. Most tests set up a board
 * or a counter, step the runner and then read the clips taken from the harness. TakePlayedClips
 * also empties that list, so each call shows just what was played since the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "board/BoardText.h"
#include "board/ChipDestroyer.h"
#include "board/Tile.h"
#include "engine/audio/AudioClip.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"

namespace {

using testing_support::BoardHarness;
using Names = std::vector<std::string>;

// Chips and destroyers have to be asked separately: a destroyer can still be at work when no chip
// is falling.
bool AnythingMoves(const BoardController& board) {
    return board.AnyChipIsBusy() || board.AnyDestroyersActive();
}

// Two colours and creators everywhere on top: every move cascades for a while, with liners
// and bombs going off.
constexpr const char* kCascades = R"(
chips: 1 2 3
?/k ?/k ?/k ?/k ?/k ?/k
?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?
?   ?   ?   ?   ?   ?
)";

TEST(BoardLoopTest, TheBoardIsSettledOnlyWhenNothingMoves) {
    BoardHarness h(3);
    h.Load(kCascades);
    int settledFrames = 0;
    int moves = 0;
    // Tries neighbouring swaps from the top left until four have counted as moves. Many swaps line
    // nothing up, so the loop goes by movesSpent and not by the number of tries.
    for (int r = 0; r < 6 && moves < 4; ++r) {
        for (int c = 0; c + 1 < 6 && moves < 4; ++c) {
            h.board().ForceSwap(r, c, r, c + 1);
            // The limit keeps a board that never settles from hanging the test.
            for (int frame = 0; frame < 3000; ++frame) {
                h.runner().Step();
                if (!h.board().busy) {
                    ++settledFrames;
                    // Checked on the very frame that busy drops, since a flag released too early
                    // would let the player swap into a running cascade.
                    EXPECT_FALSE(AnythingMoves(h.board())) << "frame " << frame;
                    break;
                }
                EXPECT_TRUE(h.board().busy);
            }
            moves += h.game().movesSpent > moves ? 1 : 0;
        }
    }
    EXPECT_EQ(moves, 4);
    EXPECT_GT(settledFrames, 0);
}

TEST(BoardLoopTest, AWonAndSkippedLevelLetsFallsFinishAndMatchesNoMore) {
    BoardHarness h;
    h.game().StartLevel(BoardText::Parse("1 . .\n1 . .\n_ . .\n").value(), 1);
    // Both fields are set before the first frame, so the chips begin their fall in a level that is
    // already won. Each of the two then drops one row onto the empty tile at the foot.
    h.game().finishLevelStep = 1;
    h.game().skipFinisher = true;
    ASSERT_TRUE(h.RunUntilSettled());
    EXPECT_EQ(h.Board(), BoardText::Normalize("_ . .\n1 . .\n1 . .")) << "no match is made";
}

TEST(BoardLoopTest, APraiseCaptionRewardsAMoveOfTwentyChips) {
    struct Case {
        const char* name;
        int destroyed;
        bool locked;
        bool praised;
    };
    const Case cases[] = {
        {"twenty chips", 20, false, true},
        {"nineteen", 19, false, false},
        {"a monster or ivy turn took the caption", 25, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardHarness h;
        h.Load("1 2 3\n2 3 1\n3 1 2");
        // The counter is written by hand, so a single frame is enough to judge it. 20 earns the
        // caption and 19 does not, while 25 is refused because the lock is set. Counter and lock
        // are both cleared in all three cases, or one move would carry over into the next.
        h.board().destroyedChips = c.destroyed;
        h.board().lockNextGlobalCaption = c.locked;
        h.runner().Step();
        const Names played = h.TakePlayedClips();
        // The test is on the start of the name, so any of the captions will do. The emptiness
        // check has to come first, as played[0] does not exist on a silent frame.
        const bool praised = !played.empty() && played[0].rfind("caption", 0) == 0;
        EXPECT_EQ(praised, c.praised);
        EXPECT_EQ(h.board().destroyedChips, 0);
        EXPECT_FALSE(h.board().lockNextGlobalCaption);
    }
}

TEST(BoardLoopTest, TheBoardPlaysWhatItShould) {
    BoardHarness h;
    // The swap lines up three yellows beside an ice box; the liner in the line goes off.
    h.Load("1 2 3 4\n2 1 H1 4/i1\n3 4 1 2\n4 3 2 1");
    // The 1 moves down to (1, 0), next to the 1 and H1 in row 1. H1 then fires along that row and
    // reaches the box at (1, 3).
    h.Drag(0, 0, 1, 0);
    const Names played = h.TakePlayedClips();
    auto has = [&](const char* clip) { return std::count(played.begin(), played.end(), clip) > 0; };
    EXPECT_TRUE(has("match"));
    EXPECT_TRUE(has("liner"));
    EXPECT_TRUE(has("ice"));
    EXPECT_FALSE(has("badMove"));
}

// Matches sound on their reserved channel; the praise takes a channel from an ordinary sound
// when all are busy, a refused swap does not. The liners in the corner keep both boards from
// running out of moves.
TEST(BoardLoopTest, TheBoardsSoundsTakeTheirChannelsAndPriorities) {
    BoardHarness h;
    h.Load("1 2 3 .\n2 3 1 .\n3 1 1 .\n. . H4 V5\n");
    h.board().ForceSwap(0, 0, 1, 0);  // lines nothing up: refused
    const auto longClip = engine::AudioClip::Create("long", 60.0f);
    // Every ordinary channel gets a clip of sixty seconds, long enough to stay busy for the rest
    // of this part.
    for (int i = 0; i < SoundManager::kNormalChannels; ++i) {
        h.sound().PlaySound(longClip, false);
    }
    // Throws away the names of the long clips, so that the next call shows the refused swap alone.
    h.TakePlayedClips();
    ASSERT_TRUE(h.RunUntilSettled());
    EXPECT_EQ(h.TakePlayedClips(), Names{}) << "no channel for the refused swap's sound";
    h.board().destroyedChips = 20;
    h.runner().Step();
    const Names played = h.TakePlayedClips();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].rfind("caption", 0), 0u) << "the praise takes a channel";

    // A fresh board, because the channels of the first are still full. The drag lifts the 1 from
    // (1, 2) into row 0 and completes 1 1 1.
    BoardHarness m;
    m.Load("1 1 2 3 .\n3 4 1 5 .\n5 6 2 4 .\n2 3 4 5 .\n. . . H4 V5");
    m.Drag(1, 2, 0, 2);
    // Without this check the loop below would pass on a channel that played nothing.
    EXPECT_FALSE(m.PlayedOnReservedChannel(0).empty());
    for (const std::string& clip : m.PlayedOnReservedChannel(0)) {
        EXPECT_EQ(clip, "match");
    }
}

}  // namespace
