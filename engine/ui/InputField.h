#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

// A one-line text the player types into. A press on the field gives it the focus, a press
// anywhere else takes it away. While it has the focus, what the keys type (Input::text) goes
// onto the end of the text, Backspace takes the last character off and Return submits: the
// field tells its submit listeners the text and lets the focus go.
//
// The text shows in `textComponent` exactly as typed (no tag of it is read), followed by the
// caret, a bar that blinks once a second while the field has the focus (showing from each
// change, so that it stays while the player types). `placeholder`, when set, shows while the
// field is empty ("Your name").
//
//     auto* field = rect->gameObject().AddComponent<engine::ui::InputField>();
//     field->SetTextComponent(label);
//     field->SetCharacterLimit(32);
//     field->onSubmit().Add([](const std::string& name) { SignIn(name); });
class InputField : public Selectable, public IPointerClickHandler {
public:
    static constexpr std::string_view kCaret = "|";
    // Half a blink: the caret shows for this long, then hides for as long.
    static constexpr double kCaretBlinkSeconds = 0.5;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit) without telling the listeners.
    void SetText(std::string text);

    // The most characters (code points) the field takes; 0 takes any number.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* text);
    Text* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Text* placeholder);

    bool isFocused() const { return focused_; }
    // Takes the focus (the caret shows from now); nothing while not interactable.
    void ActivateInputField();
    void DeactivateInputField();

    // The text after each change the player made.
    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    // Return pressed while the field had the focus.
    Event<const std::string&>& onSubmit() { return onSubmit_; }

    void OnPointerDown(const PointerEventData& pointer) override;
    void OnPointerClick(const PointerEventData& pointer) override;

    // The caret is showing in the text component now.
    bool caretVisible() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    // Typed text without control characters or broken UTF-8, cut to what the limit leaves.
    std::string Acceptable(std::string_view typed) const;
    void Show();
    bool PressIsOnField() const;

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Text> placeholder_;
    bool focused_ = false;
    double focusedAt_ = 0.0;  // when the caret's blink began: the focus or the last change
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onSubmit_;
};

}  // namespace engine::ui
