/*
 * Builds the sign-in dialog and passes the player's choice to the login controls. Update keeps the
 * Sign in button in step with the text in the name field, while the button and the Return key both
 * end in SignInClicked, which checks the name again. Nothing here closes the dialog: a press only
 * calls the controls, and whoever put the dialog up clears the controls pointer when taking it
 * down.
 */
#include "app/ui/SocialLoginPanelView.h"

#include <string>

#include "app/ui/DialogBuilder.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/social/ServerSocialNetwork.h"
#include "services/social/SocialLoginControls.h"

namespace {

namespace ui = engine::ui;

constexpr float kFieldInset = 24.0f;  // between the field's edge and its text
const engine::Color kHint{0.35f, 0.2f, 0.1f, 0.45f};
const engine::Color kFieldBack = engine::Color::White();
const engine::Color kFieldEdge{0.35f, 0.2f, 0.1f, 0.5f};
constexpr float kFieldEdgeWidth = 4.0f;

// Nests three layers: the edge image, the white field inset within it, and an inner area that
// holds the typed text and the hint at the same place and size.
ui::InputField* NameField(DialogBuilder& dialog, SocialLoginPanelView* view) {
    // A white field in a thin brown edge, so that it reads as a place to type.
    ui::RectTransform& edge = dialog.AddRow("NameEdge", 0.44f, 0.62f);
    auto* edgeImage = edge.gameObject().AddComponent<ui::Image>();
    edgeImage->SetSprite("UI/White");
    edgeImage->SetColor(kFieldEdge);
    // The edge is only decoration and takes no presses; the input field sits on the row inside it.
    edgeImage->SetRaycastTarget(false);
    ui::RectTransform* row = dialog.Widget(edge.transform(), "Name");
    row->Stretch();
    // Pulled in by 4 on each side, which leaves that much of the edge image visible as the
    // outline.
    row->SetOffsets({kFieldEdgeWidth, kFieldEdgeWidth}, {-kFieldEdgeWidth, -kFieldEdgeWidth});
    auto* back = row->gameObject().AddComponent<ui::Image>();
    back->SetSprite("UI/White");
    back->SetColor(kFieldBack);
    auto* field = row->gameObject().AddComponent<ui::InputField>();
    field->SetTransition(ui::Selectable::Transition::None);
    // This only limits the typing; IsPlayerName still decides whether the text will do as a name.
    field->SetCharacterLimit(
        static_cast<int>(services::social::ServerSocialNetwork::kMaxNameBytes));

    ui::RectTransform* inside = dialog.Widget(row->transform(), "Inside");
    inside->Stretch();
    inside->SetOffsets({kFieldInset, 0.0f}, {-kFieldInset, 0.0f});
    ui::Text* text = dialog.Label(inside->transform(), "Text", "", 56, DialogBuilder::kInk);
    text->SetAlignment(engine::TextAlignment::MiddleLeft);
    ui::Text* hint = dialog.Label(inside->transform(), "Placeholder",
                                  SocialLoginPanelView::kPlaceholder, 56, kHint);
    hint->SetAlignment(engine::TextAlignment::MiddleLeft);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    // The submitted text is ignored because SignInClicked reads the field itself, so Return and
    // the button follow one path.
    field->onSubmit().Add([view](const std::string&) { view->SignInClicked(); }, view);
    return field;
}

}  // namespace

SocialLoginPanelView* SocialLoginPanelView::CreateObject(
    engine::Engine& engine, services::social::SocialLoginControls& controls) {
    // Declared outside the block because the field is given the focus only after the builder and
    // the build scope have ended.
    SocialLoginPanelView* view = nullptr;
    {
        engine::Engine::BuildScope scope(engine);
        DialogBuilder dialog(engine, "SocialLoginPanel", kSortingOrder);
        view = dialog.root().AddComponent<SocialLoginPanelView>();
        // Borrowed, not owned: the controls must outlive the dialog or this pointer must be
        // cleared first.
        view->controls = &controls;

        dialog.AddPanel();
        dialog.AddTitle(kTitle, 0.74f, 64);
        view->nameField = NameField(dialog, view);
        dialog.AddLine("Notice", 0.3f, 0.42f, kNotice, 38);
        view->signInButton = dialog.AddButton(
            "SignIn", DialogBuilder::Side::Left, "UI/ButtonGreen", "Sign in",
            [view] { view->SignInClicked(); }, view);
        view->cancelButton = dialog.AddButton(
            "Cancel", DialogBuilder::Side::Right, "UI/ButtonRed", "Cancel",
            [view] { view->CancelClicked(); }, view);
        // Greyed while the field holds no name the network takes.
        view->signInButton->SetTransition(ui::Selectable::Transition::ColorTint);
        // The field starts empty, so the button starts off; from then on Update sets it.
        view->signInButton->SetInteractable(false);
    }
    // The player types at once, without a press on the field first.
    view->nameField->ActivateInputField();
    return view;
}

void SocialLoginPanelView::Update() {
    if (ui::Button* signIn = signInButton.get()) {
        // Tested again each frame, so the button also goes off when a good name is edited into a
        // bad one.
        signIn->SetInteractable(
            services::social::ServerSocialNetwork::IsPlayerName(nameField->text()));
    }
}

void SocialLoginPanelView::SignInClicked() {
    const std::string name = nameField->text();
    // Return in the field gets here whatever the button's state, so the name needs its own check.
    // A press after the dialog was hidden finds controls null and does nothing.
    if (controls != nullptr && services::social::ServerSocialNetwork::IsPlayerName(name)) {
        controls->NameEntered(name);
    }
}

void SocialLoginPanelView::CancelClicked() {
    if (controls != nullptr) {
        controls->CancelPressed();
    }
}
