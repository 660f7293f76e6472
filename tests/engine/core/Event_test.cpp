#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(EventTest, HandlersRunInOrderAndChangesDuringARunTakeEffectAsDocumented) {
    Event<int> event;
    std::vector<std::string> calls;
    EventToken second = 0;
    EventToken late = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);  // removed before its turn: not called
        late = event.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.Add([&](int) { calls.push_back("second"); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));

    event.Remove(late);
    calls.clear();
    event.Invoke(2);
    // The first handler added another late handler during this run; it waits for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2"}));
    EXPECT_EQ(event.handlerCount(), 2u);
}

TEST(EventTest, RemoveAllTakesOnlyTheOwnersHandlers) {
    Event<> event;
    int window = 0;
    int other = 0;
    int calls = 0;
    event.Add([&] { ++calls; }, &window);
    event.Add([&] { ++calls; }, &window);
    event.Add([&] { calls += 10; }, &other);
    event.Add([&] { calls += 100; });
    event.RemoveAll(&window);
    event.RemoveAll(nullptr);  // no owner: removes nothing
    event.Invoke();
    EXPECT_EQ(calls, 110);
    event.Clear();
    EXPECT_FALSE(event.HasHandlers());
}

}  // namespace
}  // namespace engine
