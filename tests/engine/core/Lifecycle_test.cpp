/*
 * Pins down the order in which the engine calls a behaviour's callbacks, from creation through its
 * frames to destruction. Tests build objects whose components append "<name>.<callback>" to one
 * shared log, step the headless runner a known number of frames and compare the log as a whole, so
 * a missing, extra or misplaced call fails alike. Taking the log empties it, which splits a test
 * into stretches checked one by one. Local behaviours cover what the recorder can't: reading a
 * field during creation, and having work in only some phases of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "tests/support/CallbackRecorder.h"

namespace {

using testing_support::CallbackRecorder;
using Log = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    // Hands back the recorder rather than its object, so a test can hook its callbacks and still
    // reach the object through gameObject(). Outside a build scope and under an active parent,
    // created and enable are already in the log on return.
    CallbackRecorder* Add(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* object = engine().CreateObject(name, parent);
        return object->AddComponent<CallbackRecorder>(log, name);
    }
    engine::Engine& engine() { return runner.engine(); }
    // The exchange leaves an empty log behind, so each check sees only what was logged since the
    // last one.
    Log Take() { return std::exchange(log, {}); }

    // Declared before the runner and so destroyed after it: components the engine still holds at
    // the end of a test keep writing to this log.
    Log log;
    engine::HeadlessRunner runner;
};

TEST_F(LifecycleTest, CallbacksRunInPhaseThenCreationOrder) {
    Add("a");
    Add("b");
    // Created and enable come as a pair for each object while it is being added, before any frame
    // has run.
    EXPECT_EQ(Take(), (Log{"a.created", "a.enable", "b.created", "b.enable"}));

    runner.Step();
    // Phases are the outer loop and objects the inner one: both starts precede the first update,
    // and both updates the first late. The next frame has no start.
    EXPECT_EQ(Take(), (Log{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
    runner.Step();
    EXPECT_EQ(Take(), (Log{"a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameFirstTicksOnNextFrame) {
    CallbackRecorder* a = Add("a");
    // The hook runs on each update of a, so the frame count limits it to one new object, made in
    // the first frame.
    a->onUpdate = [&] {
        if (engine().time().frameCount() == 1) {
            Add("late-comer");
        }
    };
    Take();
    runner.Step();
    // The new object's created and enable land in the middle of the frame, between a's update and
    // late. Its start waits for the next frame, where it comes ahead of all updates.
    EXPECT_EQ(Take(),
              (Log{"a.start", "a.update", "late-comer.created", "late-comer.enable", "a.late"}));
    runner.Step();
    EXPECT_EQ(Take(), (Log{"late-comer.start", "a.update", "late-comer.update", "a.late",
                           "late-comer.late"}));
}

TEST_F(LifecycleTest, DestroyFromInsideCallbacksIsSafe) {
    CallbackRecorder* a = Add("a");
    CallbackRecorder* b = Add("b");
    // Tells whether the component still exists without touching the raw pointer, which dangles
    // once the object is freed.
    engine::Ref<CallbackRecorder> refA(a);
    runner.Step();
    Take();

    // a removes itself and b during its own update; b no longer ticks this frame and both
    // hear of it at the end of the frame.
    a->onUpdate = [&] {
        engine().Destroy(&a->gameObject());
        engine().Destroy(&b->gameObject());
        engine().Destroy(&b->gameObject());
    };
    // An object made while the destroyed ones are being told must survive that pass; it is the one
    // object counted at the end.
    b->onDestroy = [&] { Add("made-in-destroy"); };
    runner.Step();
    // a loses its own late call as well, and asking twice for b gives one disable and one destroy.
    EXPECT_EQ(Take(), (Log{"a.update", "a.disable", "a.destroy", "b.disable", "b.destroy",
                           "made-in-destroy.created", "made-in-destroy.enable"}));
    EXPECT_FALSE(refA);
    EXPECT_EQ(engine().objectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingParentTakesChildrenAndSkipsNeverCreated) {
    CallbackRecorder* parent = Add("parent");
    CallbackRecorder* child = Add("child", &parent->transform());
    engine::GameObject* hidden = engine().CreateObject("hidden", &parent->transform());
    // Switched off before the recorder is added, so the recorder never hears created. Destruction
    // then owes it neither disable nor destroy, yet its object goes with the parent and the count
    // falls to zero.
    hidden->SetActive(false);
    hidden->AddComponent<CallbackRecorder>(log, "hidden");
    Take();

    engine().Destroy(&parent->gameObject());
    runner.Step();
    EXPECT_EQ(Take(), (Log{"parent.disable", "parent.destroy", "child.disable", "child.destroy"}));
    EXPECT_EQ(engine().objectCount(), 0u);
    (void)child;
}

TEST_F(LifecycleTest, ActivationCascadesAndDelaysCreation) {
    engine::GameObject* window = engine().CreateObject("window");
    // The window is off before the button exists, so the button's created and enable are held
    // back, even through a whole frame, until the window is switched on.
    window->SetActive(false);
    CallbackRecorder* button = Add("button", &window->transform());
    EXPECT_FALSE(button->isActiveAndEnabled());
    runner.Step();
    EXPECT_TRUE(Take().empty());

    window->SetActive(true);
    EXPECT_EQ(Take(), (Log{"button.created", "button.enable"}));
    runner.Step();
    EXPECT_EQ(Take(), (Log{"button.start", "button.update", "button.late"}));

    // With the button itself disabled, switching the window off and on adds nothing: the only
    // entry is the disable from this line. Enabling it again logs enable but no second created.
    button->SetEnabled(false);
    window->SetActive(false);
    window->SetActive(true);
    EXPECT_EQ(Take(), (Log{"button.disable"}));
    button->SetEnabled(true);
    EXPECT_EQ(Take(), (Log{"button.enable"}));
}

TEST_F(LifecycleTest, BuildScopeLetsBuilderFillFieldsBeforeCreated) {
    int seen = -1;
    struct Holder : engine::Behaviour {
        int value = 0;
        int* seen = nullptr;
        void Created() override { *seen = value; }
    };
    {
        // Holds Created back until the closing brace. Without it, AddComponent would run Created
        // at once, while the holder's seen pointer is still null, and the write through it would
        // fail.
        engine::Engine::BuildScope scope(engine());
        auto* holder = engine().CreateObject("holder")->AddComponent<Holder>();
        holder->seen = &seen;
        holder->value = 42;
        EXPECT_EQ(seen, -1);
    }
    EXPECT_EQ(seen, 42);

    // An object built earlier and switched on by a builder hears Created when the build ends.
    engine::GameObject* window = engine().CreateObject("window");
    window->SetActive(false);
    window->AddComponent<CallbackRecorder>(log, "window");
    {
        engine::Engine::BuildScope scope(engine());
        // The recorder was added while the window was off, so its created is still owed; the scope
        // delays it past this activation.
        window->SetActive(true);
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(Take(), (Log{"window.created", "window.enable"}));
}

TEST_F(LifecycleTest, PauseAndResumeReachLiveBehavioursOnly) {
    Add("a");
    CallbackRecorder* off = Add("off");
    // This one has been created and enabled before, so it is the disabling alone that keeps pause
    // and resume from it.
    off->SetEnabled(false);
    Take();
    engine().SetApplicationPaused(true);
    engine().SetApplicationPaused(false);
    EXPECT_EQ(Take(), (Log{"a.pause", "a.resume"}));
}

// The window reports both hiding and minimising, and a run pauses again at quit: the profile
// is saved once per trip to the background, not once per report.
TEST_F(LifecycleTest, PauseAndResumeReachEachBehaviourOncePerChange) {
    Add("a");
    Take();
    engine().SetApplicationPaused(false);
    EXPECT_TRUE(Take().empty()) << "a resume without a pause";
    EXPECT_FALSE(engine().applicationPaused());

    engine().SetApplicationPaused(true);
    engine().SetApplicationPaused(true);
    EXPECT_TRUE(engine().applicationPaused());
    EXPECT_EQ(Take(), (Log{"a.pause"}));
    // Made during the pause, so it hears no pause of its own, yet it gets the resume like the
    // others.
    Add("while-away");
    Take();
    engine().SetApplicationPaused(false);
    engine().SetApplicationPaused(false);
    engine().SetApplicationPaused(true);
    EXPECT_EQ(Take(), (Log{"a.resume", "while-away.resume", "a.pause", "while-away.pause"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForTheGameClock) {
    engine::GameObject* spark = engine().CreateObject("spark");
    engine::Ref<engine::GameObject> ref(spark);
    engine().Destroy(spark, 0.5);
    // Six frames make 0.1 s, so 0.5 s is 30 frames. 29 frames reach about 0.483 s and 31 about
    // 0.517 s; stopping on either side of the limit keeps rounding in the summed time from
    // deciding the test.
    runner.Step(29);
    EXPECT_TRUE(ref);
    runner.Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, RemovedComponentLeavesTheFrame) {
    CallbackRecorder* a = Add("a");
    runner.Step();
    Take();
    // Removal is put off like destruction: the component still ticks through the next frame and
    // hears disable and destroy at its end.
    a->gameObject().RemoveComponent(a);
    runner.Step();
    EXPECT_EQ(Take(), (Log{"a.update", "a.late", "a.disable", "a.destroy"}));
    runner.Step();
    EXPECT_TRUE(Take().empty());
}

// Behaviours with work in only some phases of the frame, logging what they are called for.
class Phased : public engine::Behaviour {
public:
    Phased(Log& log, std::string name) : log_(log), name_(std::move(name)) {}

protected:
    // Kept in the base, so each of the derived types logs exactly one start whatever phases it
    // adds.
    void Start() override { log_.push_back(name_ + ".start"); }
    Log& log_;
    std::string name_;
};
class Updating : public Phased {
public:
    using Phased::Phased;

protected:
    void Update() override { log_.push_back(name_ + ".update"); }
};
class Late : public Phased {
public:
    using Phased::Phased;

protected:
    void LateUpdate() override { log_.push_back(name_ + ".late"); }
};
// Inherits the logging Update and adds LateUpdate, so one object has work in both phases.
class UpdatingAndLate : public Updating {
public:
    using Updating::Updating;

protected:
    void LateUpdate() override { log_.push_back(name_ + ".late"); }
};

template <class T>
T* AddPhased(engine::Engine& e, Log& log, const std::string& name) {
    return e.CreateObject(name)->AddComponent<T>(log, name);
}

TEST_F(LifecycleTest, EachBehaviourHearsThePhasesItHasWorkInEveryFrameAcrossClearUps) {
    std::vector<engine::GameObject*> quiet;
    for (int i = 0; i < 8; ++i) {
        quiet.push_back(&AddPhased<Phased>(engine(), log, "q" + std::to_string(i))->gameObject());
    }
    AddPhased<Late>(engine(), log, "l");
    AddPhased<Updating>(engine(), log, "u");
    AddPhased<UpdatingAndLate>(engine(), log, "b");
    // The quiet ones add nothing after their start. l was created before b, so its late comes
    // first, although it has no update.
    const Log frame = {"u.update", "b.update", "l.late", "b.late"};
    runner.Step();
    const Log first = Take();
    // Eight quiet objects plus l, u and b give 11 starts at indexes 0 to 10, and the frame's own
    // entries begin at 11. The assertion also guards the indexing below.
    ASSERT_EQ(first.size(), 11u + frame.size());
    EXPECT_EQ(first[10], "b.start");
    EXPECT_EQ(Log(first.begin() + 11, first.end()), frame);
    for (int i = 0; i < 3; ++i) {
        runner.Step();
        EXPECT_EQ(Take(), frame);
    }
    // Most of the frame's list is gone: it is closed up, and the behaviours left keep their
    // phases and their order, as do those that come after.
    for (engine::GameObject* object : quiet) {
        engine().Destroy(object);
    }
    runner.Step();
    EXPECT_EQ(Take(), frame);
    AddPhased<UpdatingAndLate>(engine(), log, "n");
    AddPhased<Phased>(engine(), log, "q");
    runner.Step();
    // n joins behind b in both phases, so the order still holds after the list was closed up; q is
    // heard once, for its start.
    EXPECT_EQ(Take(), (Log{"n.start", "q.start", "u.update", "b.update", "n.update", "l.late",
                           "b.late", "n.late"}));
    runner.Step();
    EXPECT_EQ(Take(), (Log{"u.update", "b.update", "n.update", "l.late", "b.late", "n.late"}));
}

}  // namespace
