/*
 * Checks which icon, counter and tick a panel shows for an objective when a level is lost. The
 * fixture wires the panel to bare widgets, and the test calls Prepare on that same panel again and
 * again, so each call also has to undo what the one before it switched on or off.
 */
#include "level/objectives/ObjectiveLosePanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The window's slot with every icon and counter as widgets.
class ObjectiveLosePanelTest : public ::testing::Test {
protected:
    ObjectiveLosePanelTest() {
        engine::Engine& e = runner.engine();
        engine::GameObject* root = e.CreateObject("ObjectiveLosePanel");
        root->AddComponent<engine::ui::RectTransform>();
        panel = root->AddComponent<ObjectiveLosePanel>();
        auto widget = [&](const std::string& name) {
            engine::GameObject* object = e.CreateObject(name, &root->transform());
            object->AddComponent<engine::ui::RectTransform>();
            return object;
        };
        // The test prepares red, points, green tiles and jelly; the monster's icon is there to
        // carry monsterImage.
        for (auto* icon : {&panel->iconRed, &panel->iconPoints, &panel->iconMonster,
                           &panel->iconGreenTiles, &panel->iconJelly}) {
            *icon = widget("icon");
        }
        panel->monsterImage = panel->iconMonster->AddComponent<engine::ui::Image>();
        // The object is taken by reference because the panel's own field is filled in place. A
        // null text means a counter without a number: the points counter gets an Image as its bar
        // instead.
        auto counter = [&](engine::Ref<engine::GameObject>& object,
                           engine::Ref<engine::ui::Text>* text) {
            object = widget("counter");
            if (text != nullptr) {
                *text = object->AddComponent<engine::ui::Text>();
            }
        };
        counter(panel->labelPoints, &panel->labelPointsText);
        counter(panel->counterNormal, &panel->counterNormalText);
        counter(panel->counterPoints, nullptr);
        panel->counterPointsProgress = panel->counterPoints->AddComponent<engine::ui::Image>();
        counter(panel->counterGreenTiles, &panel->counterGreenTilesText);
        panel->passedTick = widget("tick");
        runner.Step();
    }

    // Which of the counters and the tick are on, in the order normal, points, label, green
    // tiles, tick.
    std::string Shown() const {
        // One digit a part, so "01100" reads as the points counter and its label on, the rest off.
        std::string on;
        for (const auto* part : {&panel->counterNormal, &panel->counterPoints, &panel->labelPoints,
                                 &panel->counterGreenTiles, &panel->passedTick}) {
            on += (*part)->activeSelf() ? '1' : '0';
        }
        return on;
    }

    engine::HeadlessRunner runner;
    ObjectiveLosePanel* panel = nullptr;
};

TEST_F(ObjectiveLosePanelTest, ShowsWhatIsStillMissingWhenTheMovesRanOut) {
    // The third argument is what is still missing and the fourth the whole, so 3 of 10 missing
    // reads as 7/10.
    panel->Prepare(1006, 0, 3, 10);
    EXPECT_TRUE(panel->iconGreenTiles->activeSelf());
    EXPECT_FALSE(panel->iconRed->activeSelf());
    EXPECT_EQ(Shown(), "00010");
    EXPECT_EQ(panel->counterGreenTilesText->text(), "7/10");

    panel->Prepare(1001, 0, 1250, 5000);
    EXPECT_FALSE(panel->iconGreenTiles->activeSelf()) << "the last kind's icon is gone";
    EXPECT_EQ(Shown(), "01100");
    // The bar shows the part reached: 1 - 1250 / 5000 = 0.75.
    EXPECT_FLOAT_EQ(panel->counterPointsProgress->fillAmount(), 0.75f);
    EXPECT_EQ(panel->labelPointsText->text(), "5000");

    panel->Prepare(3, 0, 4, 20);
    EXPECT_EQ(Shown(), "10000");
    // The normal counter gives what is missing, 4, and not the 16 of 20 already collected.
    EXPECT_EQ(panel->counterNormalText->text(), "4");
    EXPECT_TRUE(panel->counterNormalText->enabled());

    // A slot already met shows its tick over the normal counter, without its number.
    panel->Prepare(1006, 0, 0, 10);
    EXPECT_EQ(Shown(), "10001");
    // The counter's object stays on here; just its Text component is disabled.
    EXPECT_FALSE(panel->counterNormalText->enabled());
    // This kind uses the same normal counter as the met slot before it, so Prepare has to enable
    // the Text again.
    panel->Prepare(1009, 0, 2, 9);
    EXPECT_TRUE(panel->counterNormalText->enabled()) << "its number back for the next kind";
    EXPECT_EQ(panel->counterNormalText->text(), "2");
}

}  // namespace
