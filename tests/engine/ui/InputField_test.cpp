/*
 * Drives a text field in a headless engine with simulated taps, text and keys, and checks what it
 * stores, shows and reports. The fixture lays two labels over the field, one for its text and one
 * for the placeholder, and records both callbacks in lists. A test taps the field before typing,
 * since input reaches it only while it has the focus. Comparing whole lists also catches reports
 * that are repeated or out of order.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/InterfaceFixture.h"

namespace {

using engine::Key;
using engine::Vector2;
using engine::ui::InputField;
using engine::ui::Text;
using interface_testing::InterfaceTest;

class InputFieldTest : public InterfaceTest {
protected:
    // Pictures are centred on these points: the field covers 50..350 by 260..340 and the other one
    // 400..500 by 750..850, so a tap on one misses the other.
    static constexpr Vector2 kOnField{200, 300};
    static constexpr Vector2 kElsewhere{450, 800};

    InputFieldTest() {
        auto* back = Picture("field", {0, 0}, {300, 80}, kOnField);
        field = back->gameObject().AddComponent<InputField>();
        shown = Label("text", back);
        hint = Label("placeholder", back);
        hint->SetText("Your name");
        field->SetTextComponent(shown);
        field->SetPlaceholder(hint);
        field->onValueChanged().Add([this](const std::string& text) { changes.push_back(text); });
        field->onSubmit().Add([this](const std::string& text) { submitted.push_back(text); });
        // Something else on the screen to press.
        Picture("other", {0, 0}, {100, 100}, kElsewhere);
        runner.Step();
    }

    Text* Label(const std::string& name, engine::Component* parent) {
        auto* rect = Widget(name, {0.5f, 0.5f}, {300, 80}, {}, parent);
        auto* label = rect->gameObject().AddComponent<Text>();
        // The labels are children as large as the field and would be hit before it; with this off,
        // the tap lands on the field's own picture.
        label->SetRaycastTarget(false);
        return label;
    }

    void Focus() { runner.TapAtScreen(kOnField); }

    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> submitted;
};

TEST_F(InputFieldTest, TypedTextGoesInOnlyWhileItHasTheFocus) {
    runner.TypeText("lost");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());

    Focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(hint->enabled()) << "until something is typed";
    runner.TypeText("An");
    EXPECT_FALSE(hint->enabled());
    runner.TypeText("n");
    EXPECT_EQ(field->text(), "Ann");
    // One report for each TypeText call, not for each letter.
    EXPECT_EQ(changes, (std::vector<std::string>{"An", "Ann"}));

    // A press elsewhere takes the focus away; what is typed then goes nowhere.
    runner.TapAtScreen(kElsewhere);
    EXPECT_FALSE(field->isFocused());
    runner.TypeText("x");
    EXPECT_EQ(field->text(), "Ann");
    EXPECT_EQ(shown->text(), "Ann");
}

TEST_F(InputFieldTest, BackspaceTakesOffWholeCharactersAndReturnSubmits) {
    Focus();
    runner.TypeText("Zoë");
    runner.PressKey(Key::Backspace);
    EXPECT_EQ(field->text(), "Zo");
    runner.PressKey(Key::Backspace);
    runner.PressKey(Key::Backspace);
    runner.PressKey(Key::Backspace);  // nothing left to take
    EXPECT_EQ(field->text(), "");
    // In UTF-8 ë is two bytes, and one Backspace takes both. The fourth Backspace finds no text
    // and adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zo", "Z", ""}));

    runner.TypeText("Kai");
    runner.PressKey(Key::Return);
    EXPECT_EQ(submitted, (std::vector<std::string>{"Kai"}));
    EXPECT_FALSE(field->isFocused());
    runner.PressKey(Key::Return);  // no focus, no second submit
    EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(InputFieldTest, KeepsOneLineOfWellFormedTextWithinItsLimit) {
    field->SetCharacterLimit(4);
    Focus();
    runner.TypeText("a\tb\nc\x7f");
    EXPECT_EQ(field->text(), "abc");
    runner.TypeText("\xC3");  // half a character
    EXPECT_EQ(field->text(), "abc");
    // Three of the four places are taken, so one é fits. The limit counts characters: "abcé" is
    // four, though five bytes.
    runner.TypeText("ééé");
    EXPECT_EQ(field->text(), "abcé");
    field->SetText("longer than four");
    EXPECT_EQ(field->text(), "long");
}

TEST_F(InputFieldTest, ShowsTheTextAsTypedWithABlinkingCaret) {
    Focus();
    runner.TypeText("<b>x</b>");
    EXPECT_FALSE(shown->richText());
    EXPECT_EQ(shown->PlainText(), "<b>x</b>" + std::string(InputField::kCaret));

    // The caret blinks from the last change, so that it shows while the player types.
    runner.Step(5);
    std::vector<bool> caret;
    for (int i = 0; i < 4; ++i) {
        caret.push_back(field->caretVisible());
        runner.Step(30);
    }
    EXPECT_EQ(caret, (std::vector<bool>{true, false, true, false}));
    // The loop steps on after its last sample, so the label is compared with the caret's present
    // state.
    EXPECT_EQ(shown->text() == "<b>x</b>|", field->caretVisible());
}

TEST_F(InputFieldTest, AFieldThatCannotBeUsedTakesNoFocus) {
    field->SetInteractable(false);
    Focus();
    EXPECT_FALSE(field->isFocused());

    field->SetInteractable(true);
    Focus();
    // Without the focus here, the checks below would pass without testing anything.
    ASSERT_TRUE(field->isFocused());
    field->SetInteractable(false);
    runner.TypeText("x");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
}

}  // namespace
