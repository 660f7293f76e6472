/*
 * Drives toggles with simulated taps and checks their on state, their check mark and the value
 * changes their listeners hear. The fixture builds the toggles and logs notifications in one list
 * in order of arrival, so a quiet change shows as a list that has not grown. The group test also
 * uses that order to see which of two toggles changed first.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/InterfaceFixture.h"

namespace {

using engine::Vector2;
using engine::ui::Toggle;
using engine::ui::ToggleGroup;
using interface_testing::InterfaceTest;

class ToggleTest : public InterfaceTest {
protected:
    // A toggle 100 pixels wide at x = 100 * (index + 1), with a check mark inside.
    Toggle* MakeToggle(int index) {
        auto* back = Picture("toggle" + std::to_string(index), {0, 0}, {80, 80},
                             {100.0f * static_cast<float>(index + 1), 100});
        auto* toggle = back->gameObject().AddComponent<Toggle>();
        auto* mark = Picture("mark", {0.5f, 0.5f}, {40, 40}, {}, back);
        toggle->SetGraphic(mark);
        // One list serves all the toggles, so the index tells them apart, and the order of entries
        // across toggles is part of what the tests compare.
        toggle->onValueChanged().Add([this, index](bool on) { heard.push_back({index, on}); });
        return toggle;
    }
    // Has to use the same x as MakeToggle: index 0 is tapped at 100, index 2 at 300.
    void Tap(int index) { runner.TapAtScreen({100.0f * static_cast<float>(index + 1), 100}); }

    struct Heard {
        int toggle;
        bool on;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
};

TEST_F(ToggleTest, ClickFlipsItAndTellsTheListeners) {
    Toggle* toggle = MakeToggle(0);
    EXPECT_FALSE(toggle->graphic()->enabled());
    Tap(0);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic()->enabled());
    Tap(0);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<Heard>{{0, true}, {0, false}}));

    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic()->enabled());
    toggle->SetIsOn(true);  // no change, nothing heard
    EXPECT_EQ(heard.size(), 2u);

    toggle->SetInteractable(false);
    Tap(0);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle(0);
    Toggle* b = MakeToggle(1);
    Toggle* c = MakeToggle(2);
    for (Toggle* t : {a, b, c}) {
        t->SetGroup(group);
    }
    a->SetIsOnWithoutNotify(true);
    Tap(1);
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
    // One tap changes two toggles: a goes off first, then b comes on. Switching a on quietly left
    // no entry.
    EXPECT_EQ(heard, (std::vector<Heard>{{0, false}, {1, true}}));
    Tap(1);  // the one that is on stays on
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(heard.size(), 2u);

    group->SetAllowSwitchOff(true);
    // With switching off allowed, the same tap now turns b off, which adds the third and last
    // entry.
    Tap(1);
    EXPECT_TRUE(group->ActiveToggles().empty());
    c->SetIsOnWithoutNotify(true);
    a->SetIsOnWithoutNotify(true);  // the others go off quietly too
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{a});
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
