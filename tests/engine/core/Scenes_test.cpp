/*
 * Checks that scenes and templates, registered by name with a builder function, are built at the
 * right moment and in the right place. A scene change is only asked for by the call and carried
 * out in the next step, which tears down the old scene except for kept objects and then runs the
 * new builder. One of the two scenes makes a manager on each load, so loading it twice shows which
 * copy stays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "tests/support/CallbackRecorder.h"

namespace {

using testing_support::CallbackRecorder;
using Log = std::vector<std::string>;

// A manager that lives across scenes; the first copy wins.
struct Manager : engine::Behaviour {
    // Shared by all tests in the process, so SetUp sets it back to zero; otherwise loads from an
    // earlier test would be counted too.
    static inline int createdCopies = 0;
    bool kept = false;
    void Created() override {
        ++createdCopies;
        kept = engine().KeepSingleInstance(this);
    }
};

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Manager::createdCopies = 0;
        auto& scenes = runner.engine().scenes();
        // The builders run only when a step carries out the load, and they write to the fixture's
        // log through the captured pointer.
        scenes.Register("Title", [this](engine::Engine& e) {
            e.CreateObject("manager")->AddComponent<Manager>();
            e.CreateObject("title")->AddComponent<CallbackRecorder>(log, "title");
        });
        scenes.Register("Map", [this](engine::Engine& e) {
            e.CreateObject("map")->AddComponent<CallbackRecorder>(log, "map");
        });
    }

    Log log;
    engine::HeadlessRunner runner;
};

TEST_F(ScenesTest, ChangeHappensNextFrameAndKeepsOnlyKeptObjects) {
    engine::Engine& engine = runner.engine();
    // An unknown name is refused at once. A known one is accepted, but nothing is built before the
    // step, hence the count of zero.
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    ASSERT_TRUE(engine.scenes().LoadScene("Title"));
    EXPECT_EQ(engine.objectCount(), 0u);
    runner.Step();
    EXPECT_EQ(engine.scenes().activeScene(), "Title");
    // Objects a scene load creates tick in that same frame.
    EXPECT_EQ(log, (Log{"title.created", "title.enable", "title.start", "title.update",
                        "title.late"}));
    log.clear();

    // Follows the manager across the scene change, so its survival can be checked without using a
    // pointer that might dangle.
    engine::Ref<Manager> manager(engine.SingleInstance<Manager>());
    ASSERT_TRUE(manager);
    engine.scenes().LoadScene("Map");
    runner.Step();
    // The old scene is told to leave before the new one is built, and title gets no update in the
    // frame of the change.
    EXPECT_EQ(log, (Log{"title.disable", "title.destroy", "map.created", "map.enable",
                        "map.start", "map.update", "map.late"}));
    EXPECT_TRUE(manager);
    EXPECT_EQ(engine.Find("title"), nullptr);
}

TEST_F(ScenesTest, SecondSingleInstanceRemovesItself) {
    engine::Engine& engine = runner.engine();
    engine.scenes().LoadScene("Title");
    runner.Step();
    Manager* first = engine.SingleInstance<Manager>();
    // Loading the active scene again builds it anew: a second manager is created while the kept
    // one is still there.
    engine.scenes().LoadScene("Title");
    runner.Step();
    runner.Step();

    EXPECT_EQ(Manager::createdCopies, 2);
    EXPECT_EQ(engine.SingleInstance<Manager>(), first);
    EXPECT_TRUE(first->kept);
    int managers = 0;
    for (engine::GameObject* root : engine.RootObjects()) {
        // The comparison adds 1 for a root with a manager and 0 for any other.
        managers += root->GetComponent<Manager>() != nullptr;
    }
    EXPECT_EQ(managers, 1);
}

TEST_F(ScenesTest, TemplatesInstantiateAtPositionOrUnderParent) {
    engine::Engine& engine = runner.engine();
    engine.templates().Register("Chip", [](engine::Engine& e) {
        engine::GameObject* chip = e.CreateObject("Chip");
        // A depth of its own lets the checks below tell a placement that replaces the template's
        // from one that keeps it.
        chip->transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
        e.CreateObject("Glow", &chip->transform());
        return chip;
    });
    engine::GameObject* board = engine.CreateObject("board");
    board->transform().SetLocalPosition({100.0f, 0.0f, 0.0f});

    // The position is a world position: 101 less the board's 100 gives local x 1, and the given z
    // of 0 replaces the template's -1.
    engine::GameObject* placed = engine.Instantiate("Chip", {101.0f, 2.0f, 0.0f}, &board->transform());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().parent(), &board->transform());
    EXPECT_EQ(placed->transform().localPosition(), (engine::Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_NE(placed->FindChild("Glow"), nullptr);

    // Without a position the template's own local placement stands, now relative to the board.
    engine::GameObject* nested = engine.Instantiate("Chip", &board->transform());
    EXPECT_EQ(nested->transform().localPosition(), (engine::Vector3{0.0f, 0.0f, -1.0f}));
    EXPECT_EQ(engine.Instantiate("Missing", &board->transform()), nullptr);
}

}  // namespace
