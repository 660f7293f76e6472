#include "engine/ui/PressRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ui::PressRule;

// One frame as the rule sees it, written as four letters: the button Held or Up (or
// Released this frame), the pointer On or Off the element, pressing Allowed or Not.
//   "HOA" held, on, allowed     "ROA" released this frame, on, allowed
struct Frame {
    bool released;
    bool held;
    bool over;
    bool allowed;
};

Frame Parse(const std::string& code) {
    const bool over = code[1] == 'O';
    // Pressing is only ever allowed over the element.
    return {code[0] == 'R', code[0] == 'H', over, over && code[2] == 'A'};
}

TEST(PressRuleTest, PressCountsOnlyFromAnAllowedStartToAnAllowedEndOnTheElement) {
    struct Case {
        std::string name;
        std::vector<std::string> frames;
        int pressedOn;  // the frame that completes a press, or -1
    };
    const Case cases[] = {
        {"tap on it", {"UOA", "HOA", "ROA"}, 2},
        {"long press on it", {"HOA", "HOA", "HOA", "HOA", "ROA"}, 4},
        {"slides on from outside", {"HXA", "HOA", "HOA", "ROA"}, -1},
        {"slides off and back", {"HOA", "HXA", "HOA", "ROA"}, -1},
        {"released off it", {"HOA", "HXA", "RXA"}, -1},
        {"a moment not allowed (the board busy)", {"HOA", "HON", "HOA", "ROA"}, -1},
        {"begun when not allowed (a tutorial tip)", {"HON", "HOA", "ROA"}, -1},
        {"not allowed at the release", {"HOA", "HON", "RON"}, -1},
        {"a spoiled press is forgotten once released",
         {"HXA", "HOA", "ROA", "UOA", "HOA", "ROA"},
         5},
        {"up all along", {"UOA", "UOA", "ROA"}, -1},
    };
    for (const Case& c : cases) {
        PressRule rule;
        int pressedOn = -1;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Frame f = Parse(c.frames[i]);
            if (rule.Step(f.released, f.held, f.over, f.allowed)) {
                EXPECT_EQ(pressedOn, -1) << c.name << ": a second press";
                pressedOn = static_cast<int>(i);
            }
        }
        EXPECT_EQ(pressedOn, c.pressedOn) << c.name;
    }
}

}  // namespace
