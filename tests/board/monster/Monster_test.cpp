#include "board/monster/Monster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/SoundManager.h"
#include "board/BoardController.h"
#include "board/monster/IMonsterAtack.h"
#include "board/monster/MonsterAtackEmpty.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "level/GameController.h"
#include "tests/support/BoardHarness.h"
#include "tests/support/MonsterLevel.h"

namespace {

using testing_support::BoardHarness;

constexpr const char* kBoard =
    "objective: 1005 50\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n"
    "? ? ? ? ? ?\n";

// A 6 x 6 board of random chips with the monster on its top-left block and an open monster
// objective, so that every hit sends a token.
class MonsterTest : public ::testing::Test {
protected:
    void Load(int health, int moves, int deathType) {
        h.sound().monsterDeath = engine::AudioClip::Create("monsterDeath", 0.5f);
        h.Load(testing_support::MonsterLevel(kBoard, {3, 0, 0, health, moves, deathType, 2}));
        ASSERT_NE(h.board().monsterScript.get(), nullptr);
        h.TakePlayedClips();
    }
    Monster& monster() const { return *h.board().monsterScript; }
    std::string Counter() const { return monster().counterText->text(); }
    int Tokens() const { return h.game().objectiveChargersCount; }

    BoardHarness h{5};
};

TEST_F(MonsterTest, HitsInOneFrameTakeOneHealthPointAndSendOneToken) {
    Load(5, 3, 0);
    const int before = Tokens();
    monster().Hit();
    monster().Hit();  // a bomb on the same frame as the match
    monster().Hit();
    EXPECT_EQ(monster().actHealth, 4);
    EXPECT_EQ(Tokens(), before + 1);
    EXPECT_EQ(monster().hpText->text(), "4");
    EXPECT_FLOAT_EQ(monster().hpProgress->GetFloat("_Fill"), 0.8f);
    EXPECT_EQ(monster().hitDPer, 1.0f);  // the flash is on its way up

    h.runner().Step();
    monster().Hit();  // the next frame is a new hit
    EXPECT_EQ(monster().actHealth, 3);
    EXPECT_EQ(Tokens(), before + 2);
}

TEST_F(MonsterTest, TheHitFlashRisesAndFallsInASixthOfASecondEach) {
    Load(5, 3, 0);
    monster().Hit();
    int up = 0;
    while (monster().hitDPer == 1.0f && up < 60) {
        h.runner().Step();
        ++up;
    }
    EXPECT_EQ(up, 10);
    EXPECT_EQ(monster().hitSprite->color().a, 1.0f);
    int down = 0;
    while (monster().hitPer > 0.0f && down < 60) {
        h.runner().Step();
        ++down;
    }
    EXPECT_EQ(down, 10);
    EXPECT_EQ(monster().hitSprite->color().a, 0.0f);
}

TEST_F(MonsterTest, TheLastHealthPointEndsItsHealthAndItsAttacks) {
    Load(1, 1, 0);
    monster().Hit();
    EXPECT_TRUE(monster().HaveNoHealth());
    EXPECT_EQ(monster().hpText->text(), "");
    EXPECT_TRUE(monster().deathHeartAnimation->isPlaying());
    EXPECT_TRUE(monster().deathCounterAnimation->isPlaying());
    EXPECT_TRUE(monster().hpProgressBackAnimation->isPlaying());
    EXPECT_FALSE(monster().Killed());  // the board's monster turn kills it

    // Nothing touches a beaten monster: not a hit, a move or its own counter at 0.
    const int tokens = Tokens();
    h.runner().Step();
    monster().Hit();
    EXPECT_EQ(monster().actHealth, 0);
    EXPECT_EQ(Tokens(), tokens);
    monster().DecrementCounter();
    EXPECT_EQ(monster().actMovesCounter, 1);
    monster().actMovesCounter = 0;
    EXPECT_FALSE(monster().CanAtack());
    monster().Atack();
    EXPECT_FALSE(monster().AtackInProgress());
}

TEST_F(MonsterTest, TheCounterCountsSpentMovesDownToZero) {
    Load(5, 3, 0);
    EXPECT_EQ(Counter(), "3");
    const struct {
        int counter;
        bool canAtack;
    } steps[] = {{2, false}, {1, false}, {0, true}, {0, true}};
    for (const auto& step : steps) {
        monster().DecrementCounter();
        EXPECT_EQ(monster().actMovesCounter, step.counter);
        EXPECT_EQ(Counter(), std::to_string(step.counter));
        EXPECT_EQ(monster().CanAtack(), step.canAtack);
    }
}

TEST_F(MonsterTest, AnAttackHoldsTheBoardUntilItEndsAndThenTheCounterStartsAgain) {
    Load(5, 2, 0);
    monster().DecrementCounter();
    monster().Atack();  // one move is still left
    EXPECT_FALSE(monster().AtackInProgress());

    monster().DecrementCounter();
    monster().Atack();
    ASSERT_TRUE(monster().AtackInProgress());
    EXPECT_TRUE(monster().Busy());
    EXPECT_TRUE(h.board().MonsterAtackInProgress());
    monster().Atack();  // a second start while it runs changes nothing
    EXPECT_EQ(Counter(), "0");
}

// Whatever the kind's attack does and whenever in the frame it ends, the counter shows 0 until
// then and the moves between attacks again in that very frame. A kind without an attack of its
// own holds the board for just over a second.
TEST_F(MonsterTest, TheCounterIsBackInTheFrameTheAttackEnds) {
    for (int32_t kind = 0; kind <= 9; ++kind) {
        SCOPED_TRACE(kind);
        h.runner().Step(120);
        h.Load(testing_support::MonsterLevel(kBoard, {kind, 0, 0, 5, 1, 0, 0}));
        Monster& m = monster();
        m.DecrementCounter();
        const double started = h.engine().time().time();
        m.Atack();
        ASSERT_TRUE(m.AtackInProgress());
        const IMonsterAtack& atack = *m.monsterAtack;
        int frames = 0;
        while (m.AtackInProgress() && frames < 900) {
            EXPECT_EQ(Counter(), "0");
            h.runner().Step();
            ++frames;
            EXPECT_EQ(atack.Finished(), !m.AtackInProgress()) << "frame " << frames;
        }
        EXPECT_FALSE(m.AtackInProgress());
        EXPECT_EQ(m.actMovesCounter, 1);
        EXPECT_EQ(Counter(), "1");
        EXPECT_FALSE(h.board().MonsterAtackInProgress());
        if (kind == 0) {
            const double lasted = h.engine().time().time() - started;
            EXPECT_GT(lasted, MonsterAtackEmpty::kSeconds);
            EXPECT_LE(lasted - 1.0 / 60.0, MonsterAtackEmpty::kSeconds);
        }
    }
}

// The death keeps the board's monster turn waiting for a while: half the fade of a monster
// that stays, the whole flash of one that vanishes, which leaves the screen at 0.42 s.
TEST_F(MonsterTest, EachDeathTypeWaitsItsTimeAndLeavesItsPicture) {
    struct Case {
        int deathType;
        double busySeconds;
        bool vanishes;
    };
    const Case cases[] = {{0, 0.42, false}, {1, 1.11, true}, {2, 1.11, true}, {3, 1.11, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deathType);
        h.runner().Step(400);  // the last case's effect and sound are gone
        // Health left, so that the board's own monster turn leaves it to this test's kill.
        Load(1, 3, c.deathType);
        Monster& m = monster();
        const engine::Vector3 at = m.transform().position();
        m.Kill();
        EXPECT_TRUE(m.Killed());
        EXPECT_TRUE(m.Busy());
        double busyFor = 0.0;
        bool hiddenAtTime = false;
        for (int frame = 1; frame <= 120; ++frame) {
            h.runner().Step();
            const double t = frame / 60.0;
            if (m.Busy()) {
                busyFor = t;
            }
            const bool hidden = m.transform().position().x < -999.0f;
            if (t < 0.41) {
                EXPECT_FALSE(hidden) << t;
            } else if (t > 0.44 && !hiddenAtTime) {
                hiddenAtTime = true;
                EXPECT_EQ(hidden, c.vanishes) << t;
            }
        }
        EXPECT_NEAR(busyFor, c.busySeconds, 1.5 / 60.0);
        if (c.vanishes) {
            EXPECT_EQ(h.TakePlayedClips(), std::vector<std::string>{"monsterDeath"});
            EXPECT_NE(h.board().transform().gameObject().FindChild("MonsterDestroyEffect"),
                      nullptr);
        } else {
            // It stays where it was, its death picture drawn at full after 0.83 s.
            EXPECT_EQ(m.transform().position(), at);
            EXPECT_TRUE(m.deathSprite->visible());
            EXPECT_EQ(m.deathSprite->color().a, 1.0f);
            EXPECT_EQ(h.board().transform().gameObject().FindChild("MonsterDestroyEffect"),
                      nullptr);
        }
    }
}

}  // namespace
