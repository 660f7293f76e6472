#include "app/ui/SocialLoginPanelView.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/social/ServerSocialNetwork.h"
#include "services/social/SocialLoginControls.h"

namespace {

namespace ui = engine::ui;

constexpr float kPanelWidth = 860.0f;
constexpr float kPanelHeight = 700.0f;
constexpr float kPanelBorder = 48.0f;  // corners of the panel picture, kept as they are
constexpr engine::Vector2 kButtonSize{300.0f, 120.0f};
constexpr float kButtonsApart = 180.0f;  // from the panel's middle to each button's
constexpr float kButtonsAbove = 120.0f;  // from the panel's bottom edge
constexpr float kFieldInset = 24.0f;     // between the field's edge and its text
const engine::Color kInk{0.35f, 0.2f, 0.1f, 1.0f};
const engine::Color kHint{0.35f, 0.2f, 0.1f, 0.45f};
const engine::Color kFieldBack = engine::Color::White();
const engine::Color kFieldEdge{0.35f, 0.2f, 0.1f, 0.5f};
constexpr float kFieldEdgeWidth = 4.0f;
const engine::Color kDimming{0.0f, 0.0f, 0.0f, 0.6f};

ui::RectTransform* Widget(engine::Engine& engine, const std::string& name,
                          engine::Transform& parent) {
    return engine.CreateObject(name, &parent)->AddComponent<ui::RectTransform>();
}

ui::Text* Label(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                const std::string& text, int size, engine::Color color) {
    ui::RectTransform* rect = Widget(engine, name, parent);
    rect->Stretch();
    auto* label = rect->gameObject().AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// A row of the panel between two heights, as fractions of the panel from its bottom.
ui::RectTransform* Row(engine::Engine& engine, const std::string& name, ui::RectTransform& panel,
                       float bottom, float top) {
    ui::RectTransform* row = Widget(engine, name, panel.transform());
    row->SetAnchors({0.08f, bottom}, {0.92f, top});
    row->SetSizeDelta({});
    return row;
}

template <class Click>
ui::Button* TextButton(engine::Engine& engine, const std::string& name, ui::RectTransform& panel,
                       float fromMiddle, const char* sprite, const std::string& text,
                       SocialLoginPanelView* view, Click click) {
    ui::RectTransform* rect = Widget(engine, name, panel.transform());
    rect->Place({0.5f, 0.0f}, kButtonSize, {fromMiddle, kButtonsAbove});
    rect->gameObject().AddComponent<ui::Image>()->SetSprite(sprite);
    auto* button = rect->gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    button->onClick().Add([view, click] { (view->*click)(); }, view);
    Label(engine, "Label", rect->transform(), "<b>" + text + "</b>", 52, engine::Color::White());
    return button;
}

ui::InputField* NameField(engine::Engine& engine, ui::RectTransform& panel,
                          SocialLoginPanelView* view) {
    // A white field in a thin brown edge, so that it reads as a place to type.
    ui::RectTransform* edge = Row(engine, "NameEdge", panel, 0.44f, 0.62f);
    auto* edgeImage = edge->gameObject().AddComponent<ui::Image>();
    edgeImage->SetSprite("UI/White");
    edgeImage->SetColor(kFieldEdge);
    edgeImage->SetRaycastTarget(false);
    ui::RectTransform* row = Widget(engine, "Name", edge->transform());
    row->Stretch();
    row->SetOffsets({kFieldEdgeWidth, kFieldEdgeWidth}, {-kFieldEdgeWidth, -kFieldEdgeWidth});
    auto* back = row->gameObject().AddComponent<ui::Image>();
    back->SetSprite("UI/White");
    back->SetColor(kFieldBack);
    auto* field = row->gameObject().AddComponent<ui::InputField>();
    field->SetTransition(ui::Selectable::Transition::None);
    field->SetCharacterLimit(
        static_cast<int>(services::social::ServerSocialNetwork::kMaxNameBytes));

    ui::RectTransform* inside = Widget(engine, "Inside", row->transform());
    inside->Stretch();
    inside->SetOffsets({kFieldInset, 0.0f}, {-kFieldInset, 0.0f});
    ui::Text* text = Label(engine, "Text", inside->transform(), "", 56, kInk);
    text->SetAlignment(engine::TextAlignment::MiddleLeft);
    ui::Text* hint = Label(engine, "Placeholder", inside->transform(),
                           SocialLoginPanelView::kPlaceholder, 56, kHint);
    hint->SetAlignment(engine::TextAlignment::MiddleLeft);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    field->onSubmit().Add([view](const std::string&) { view->SignInClicked(); }, view);
    return field;
}

}  // namespace

SocialLoginPanelView* SocialLoginPanelView::CreateObject(
    engine::Engine& engine, services::social::SocialLoginControls& controls) {
    SocialLoginPanelView* view = nullptr;
    {
        engine::Engine::BuildScope scope(engine);
        engine::GameObject* root = engine.CreateObject("SocialLoginPanel");
        engine.KeepAcrossScenes(root);
        auto* canvas = root->AddComponent<ui::Canvas>();
        canvas->SetSortingOrder(kSortingOrder);
        canvas->SetMatchWidthOrHeight(0.5f);
        view = root->AddComponent<SocialLoginPanelView>();
        view->controls = &controls;

        ui::RectTransform* backdrop = Widget(engine, "Backdrop", root->transform());
        backdrop->Stretch();
        auto* dimming = backdrop->gameObject().AddComponent<ui::Image>();
        dimming->SetSprite("UI/White");
        dimming->SetColor(kDimming);

        ui::RectTransform* panel = Widget(engine, "Panel", backdrop->transform());
        panel->Place({0.5f, 0.5f}, {kPanelWidth, kPanelHeight});
        auto* panelImage = panel->gameObject().AddComponent<ui::Image>();
        panelImage->SetSprite("UI/Panel");
        panelImage->SetType(ui::Image::Type::Sliced);
        panelImage->SetBorder({kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder});

        Label(engine, "Title", Row(engine, "TitleRow", *panel, 0.74f, 0.9f)->transform(),
              std::string("<b>") + kTitle + "</b>", 64, kInk);
        view->nameField = NameField(engine, *panel, view);
        Label(engine, "Notice", Row(engine, "NoticeRow", *panel, 0.3f, 0.42f)->transform(), kNotice,
              38, kInk);
        view->signInButton = TextButton(engine, "SignIn", *panel, -kButtonsApart, "UI/ButtonGreen",
                                        "Sign in", view, &SocialLoginPanelView::SignInClicked);
        view->cancelButton = TextButton(engine, "Cancel", *panel, kButtonsApart, "UI/ButtonRed",
                                        "Cancel", view, &SocialLoginPanelView::CancelClicked);
        // Greyed while the field holds no name the network takes.
        view->signInButton->SetTransition(ui::Selectable::Transition::ColorTint);
        view->signInButton->SetInteractable(false);
    }
    // The player types at once, without a press on the field first.
    view->nameField->ActivateInputField();
    return view;
}

void SocialLoginPanelView::Update() {
    if (ui::Button* signIn = signInButton.get()) {
        signIn->SetInteractable(
            services::social::ServerSocialNetwork::IsPlayerName(nameField->text()));
    }
}

void SocialLoginPanelView::SignInClicked() {
    const std::string name = nameField->text();
    if (controls != nullptr && services::social::ServerSocialNetwork::IsPlayerName(name)) {
        controls->NameEntered(name);
    }
}

void SocialLoginPanelView::CancelClicked() {
    if (controls != nullptr) {
        controls->CancelPressed();
    }
}
