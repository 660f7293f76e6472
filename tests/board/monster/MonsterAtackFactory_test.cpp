/*
 * Checks that the factory gives every listed kind, even one outside 1 to 9, an attack on a
 * parentless object, and that the empty attack lasts its set time. Each test builds a headless
 * engine, which is handed to the factory. The timing test also steps that engine frame by frame
 * and reads its clock.
 */
#include "board/monster/MonsterAtackFactory.h"

#include <gtest/gtest.h>

#include "board/monster/IMonsterAtack.h"
#include "board/monster/MonsterAtackEmpty.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"

namespace {

TEST(MonsterAtackFactoryTest, EveryKindGetsAnAttackOnItsOwnObject) {
    engine::HeadlessRunner runner;
    for (int32_t kind : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1000}) {
        SCOPED_TRACE(kind);
        IMonsterAtack& atack = MonsterAtackFactory::GetAtack(runner.engine(), MONSTER_TYPE{kind});
        EXPECT_EQ(atack.gameObject().name(), MonsterAtackFactory::kObjectName);
        EXPECT_EQ(atack.transform().parent(), nullptr);  // not on the board
        if (kind < 1 || kind > 9) {
            EXPECT_NE(dynamic_cast<MonsterAtackEmpty*>(&atack), nullptr);
        }
    }
}

TEST(MonsterAtackFactoryTest, TheEmptyAttackEndsJustOverASecondAfterItStarts) {
    engine::HeadlessRunner runner;
    // Moves the clock off zero, so the duration must count from Atack().
    runner.Step(30);
    IMonsterAtack& atack = MonsterAtackFactory::GetAtack(runner.engine(), MONSTER_TYPE{0});
    const double started = runner.engine().time().time();
    atack.Atack({0.0f, 0.0f, -8.0f});
    EXPECT_FALSE(atack.Finished());
    int frames = 0;
    // The cap stops an attack that never finishes from hanging the test.
    while (!atack.Finished() && frames < 200) {
        runner.Step();
        ++frames;
    }
    const double lasted = runner.engine().time().time() - started;
    EXPECT_GT(lasted, MonsterAtackEmpty::kSeconds);
    // One frame earlier the time was not yet up, so it ends on the first frame past kSeconds.
    EXPECT_LE(lasted - 1.0 / 60.0, MonsterAtackEmpty::kSeconds);
}

}  // namespace
