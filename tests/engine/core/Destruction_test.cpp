#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "tests/support/CallbackRecorder.h"

namespace {

using testing_support::CallbackRecorder;
using Log = std::vector<std::string>;

// Writes "<name>.freed" when its object is freed.
class FreeRecorder : public engine::Component {
public:
    FreeRecorder(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    ~FreeRecorder() override { log_.push_back(name_ + ".freed"); }

private:
    Log& log_;
    std::string name_;
};

class DestructionTest : public ::testing::Test {
protected:
    engine::GameObject* Add(const std::string& name) {
        engine::GameObject* object = engine().CreateObject(name);
        object->AddComponent<CallbackRecorder>(log, name);
        object->AddComponent<FreeRecorder>(log, name);
        return object;
    }
    engine::Engine& engine() { return runner.engine(); }
    Log Take() { return std::exchange(log, {}); }
    Log RootNames() {
        Log names;
        for (engine::GameObject* root : engine().RootObjects()) {
            names.push_back(root->name());
        }
        return names;
    }

    Log log;
    engine::HeadlessRunner runner;
};

// Leaving callbacks run in the order the objects were destroyed; the objects are then freed
// in the order they were created.
TEST_F(DestructionTest, CallbacksFollowTheRequestsAndFreeingTheCreationOrder) {
    engine::GameObject* first = Add("first");
    engine::GameObject* second = Add("second");
    Add("third");
    runner.Step();
    Take();

    engine().Destroy(second);
    engine().Destroy(first);
    runner.Step();
    EXPECT_EQ(Take(), (Log{"third.update", "third.late", "second.disable", "second.destroy",
                           "first.disable", "first.destroy", "first.freed", "second.freed"}));
}

// Rounds of destruction and creation, each one frame: what is left stays in creation order
// and can be found, however many places the destroyed ones left empty.
TEST_F(DestructionTest, SurvivorsKeepCreationOrderThroughRoundsOfDestruction) {
    struct Round {
        Log destroy;
        Log create;
        Log roots;  // after the round's frame
    };
    const std::vector<Round> rounds = {
        {{"o1", "o4"}, {}, {"o0", "o2", "o3", "o5", "o6", "o7", "o8", "o9"}},
        {{"o0", "o5", "o6", "o7", "o8"}, {"n0"}, {"o2", "o3", "o9", "n0"}},
        {{"o9"}, {"n1", "n2"}, {"o2", "o3", "n0", "n1", "n2"}},
        {{"o2", "o3", "n0", "n1", "n2"}, {}, {}},
        {{}, {"n3"}, {"n3"}},
    };
    for (int i = 0; i < 10; ++i) {
        Add("o" + std::to_string(i));
    }
    for (const Round& round : rounds) {
        for (const std::string& name : round.destroy) {
            engine().Destroy(engine().Find(name));
        }
        for (const std::string& name : round.create) {
            Add(name);
        }
        runner.Step();
        EXPECT_EQ(RootNames(), round.roots);
        EXPECT_EQ(engine().objectCount(), round.roots.size());
        for (const std::string& name : round.roots) {
            EXPECT_NE(engine().Find(name), nullptr) << name;
        }
        for (const std::string& name : round.destroy) {
            EXPECT_EQ(engine().Find(name), nullptr) << name;
        }
    }
}

// Objects whose delays run out in the same frame go in the order they were asked for, not
// in the order of their delays; one destroyed before its time is simply left out.
TEST_F(DestructionTest, DelayedDestroysDueTogetherGoInTheOrderAsked) {
    engine::GameObject* slow = Add("slow");
    engine::GameObject* quick = Add("quick");
    engine::GameObject* early = Add("early");
    engine::GameObject* gone = Add("gone");
    runner.Step();
    engine().Destroy(slow, 0.26);
    engine().Destroy(gone, 0.255);
    engine().Destroy(quick, 0.251);
    engine().Destroy(early, 0.09);
    engine().Destroy(gone);
    runner.Step(5);
    Take();

    runner.Step();  // 0.1 s on
    EXPECT_EQ(Take(), (Log{"slow.update", "quick.update", "early.update", "slow.late", "quick.late",
                           "early.late", "early.disable", "early.destroy", "early.freed"}));
    runner.Step(9);  // 0.25 s on: none of the others yet
    EXPECT_EQ(engine().objectCount(), 2u);
    log.clear();
    runner.Step();
    EXPECT_EQ(Take(),
              (Log{"slow.update", "quick.update", "slow.late", "quick.late", "slow.disable",
                   "slow.destroy", "quick.disable", "quick.destroy", "slow.freed", "quick.freed"}));
    EXPECT_EQ(engine().objectCount(), 0u);
}

}  // namespace
