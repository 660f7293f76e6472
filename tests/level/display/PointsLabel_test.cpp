/*
 * Steps a points label frame by frame and checks how it counts up, drops and pads its digits. A
 * target set normally is reached over several frames, while an immediate one shows without a step.
 */
#include "level/display/PointsLabel.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/TextLabel.h"

namespace {

TEST(PointsLabelTest, CountsUpFiftyAFrameInSixDigits) {
    engine::HeadlessRunner runner;
    engine::GameObject* object = runner.engine().CreateObject("PointsLabel");
    auto* label = object->AddComponent<PointsLabel>();
    label->text = object->AddComponent<engine::TextLabel>();
    runner.Step();

    label->SetImmediately(0);
    EXPECT_EQ(label->text->text(), "000000");
    // From 0 to 120 the label shows 50, 100 and then 120, as the last step is cut short instead of
    // reaching 150.
    label->Set(120);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        runner.Step();
        shown.push_back(label->text->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"000050", "000100", "000120", "000120"}));

    label->Set(20);  // a lower target shows at once
    runner.Step();
    EXPECT_EQ(label->text->text(), "000020");

    // Seven digits do not fit into six, so the largest six-digit number is shown.
    label->SetImmediately(1234567);
    EXPECT_EQ(label->text->text(), "999999");
    EXPECT_EQ(PointsLabel::Format(999999, 6), "999999");
    EXPECT_EQ(PointsLabel::Format(7, 3), "007");
}

}  // namespace
