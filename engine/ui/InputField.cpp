/*
 * Edits one line of UTF-8 text from the frame's input and mirrors it into the text and placeholder
 * components. Typed and assigned text both pass through Acceptable, which filters it and measures
 * the room left against text_; Show then pushes the result out. Update settles the loss of focus
 * first, then takes typing, Backspace, the listeners and last Return.
 */
#include "engine/ui/InputField.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Bytes after the first in a sequence have the bits 10xxxxxx, so counting the others counts code
// points.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence `byte` starts, or 0 when it starts none.
size_t SequenceLength(unsigned char byte) {
    if (byte < 0x80) {
        return 1;
    }
    // C0 and C1 could only begin overlong forms, so they start nothing.
    if (byte >= 0xC2 && byte <= 0xDF) {
        return 2;
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        return 3;
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        return 4;
    }
    return 0;
}

int CodePoints(std::string_view text) {
    int count = 0;
    for (const char c : text) {
        count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    return count;
}

}  // namespace

void InputField::SetText(std::string text) {
    // Acceptable counts text_ against the limit, so the old text has to go first: with a limit of
    // 5 and 5 old characters, nothing new would fit.
    text_.clear();
    text_ = Acceptable(text);
    Show();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Runs the present text through the filter again, so a lowered limit cuts it at once: "abcdef"
    // under a limit of 4 becomes "abcd".
    SetText(std::move(text_));
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    if (text != nullptr) {
        text->SetRichText(false);
    }
    Show();
}

void InputField::SetPlaceholder(Text* placeholder) {
    placeholder_ = placeholder;
    Show();
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) {
        return;
    }
    focused_ = true;
    focusedAt_ = engine().time().realtimeSinceStartup();
    Show();
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    focused_ = false;
    Show();
}

void InputField::OnPointerDown(const PointerEventData& pointer) {
    Selectable::OnPointerDown(pointer);
    ActivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        PlayClickSound();
    }
}

bool InputField::caretVisible() const {
    if (!focused_) {
        return false;
    }
    const double since = engine().time().realtimeSinceStartup() - focusedAt_;
    // At 0.7 s the remainder is past 0.5 and the caret hides; at 1.2 s it is 0.2 and the caret
    // shows.
    return std::fmod(since, 2.0 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
}

bool InputField::PressIsOnField() const {
    const RectTransform* target = engine().ui().pointerTarget();
    return target != nullptr &&
           (&target->transform() == &transform() || target->transform().IsChildOf(transform()));
}

void InputField::Update() {
    if (focused_ && !IsInteractable()) {
        DeactivateInputField();
    }
    const Input& input = engine().input();
    if (focused_ && input.pointerPressed() && !PressIsOnField()) {
        DeactivateInputField();
    }
    if (!focused_) {
        Show();
        return;
    }
    const std::string before = text_;
    text_ += Acceptable(input.text());
    if (input.KeyPressed(Key::Backspace) && !text_.empty()) {
        size_t end = text_.size() - 1;
        // Steps back to the lead byte so that a whole code point goes: for C3 A9, end moves from
        // A9 to C3 and both are erased.
        while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) {
            --end;
        }
        text_.erase(end);
    }
    if (text_ != before) {
        focusedAt_ = engine().time().realtimeSinceStartup();
    }
    Show();
    if (text_ != before) {
        onValueChanged_.Invoke(text_);
    }
    if (input.KeyPressed(Key::Return)) {
        // The focus goes before the listeners run, so one that calls ActivateInputField can take
        // it back.
        DeactivateInputField();
        onSubmit_.Invoke(text_);
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    focused_ = false;
}

std::string InputField::Acceptable(std::string_view typed) const {
    std::string accepted;
    // -1 stands for no limit: the loop stops only at 0, and only a positive room counts down.
    int room = characterLimit_ == 0 ? -1 : characterLimit_ - CodePoints(text_);
    size_t i = 0;
    while (i < typed.size() && room != 0) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        const size_t length = SequenceLength(lead);
        bool whole = length != 0 && i + length <= typed.size();
        for (size_t k = 1; whole && k < length; ++k) {
            whole = IsContinuation(static_cast<unsigned char>(typed[i + k]));
        }
        if (!whole) {
            ++i;  // a broken sequence: its byte is dropped
            continue;
        }
        // Control characters (a tab, a newline) have no place on one line.
        if (length > 1 || (lead >= 0x20 && lead != 0x7F)) {
            accepted.append(typed.substr(i, length));
            if (room > 0) {
                --room;
            }
        }
        i += length;
    }
    return accepted;
}

void InputField::Show() {
    if (Text* shown = textComponent_.get()) {
        shown->SetText(caretVisible() ? text_ + std::string(kCaret) : text_);
    }
    if (Text* hint = placeholder_.get()) {
        hint->SetEnabled(text_.empty());
    }
}

}  // namespace engine::ui
