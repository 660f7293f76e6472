// The three lives windows as the player sees them: a parchment panel under its title ribbon
// with the heart, what the window offers and its buttons; the close button is the way out.
// The level scene and the check scenes build them the same way.
#include <string>

#include "app/lives/LivesLookParts.h"
#include "app/lives/WindowGetExtraLive.h"
#include "app/lives/WindowOutOfLives.h"
#include "app/lives/WindowOutOfLivesMap.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using LivesLook::Label;
using LivesLook::Localized;
using LivesLook::Picture;
using LivesLook::Widget;

constexpr float kPanelWidth = 860.0f;
constexpr Vector2 kHeartSize{160.0f, 160.0f};
constexpr float kHeartY = -165.0f;  // the heart's middle below the panel's top edge
constexpr Vector2 kLineSize{760.0f, 90.0f};
constexpr Vector2 kButtonSize{400.0f, 130.0f};
constexpr int kLineFont = 44;
constexpr int kButtonFont = 50;

// A widget at `size` whose middle is `y` below the panel's top edge, centred across it.
ui::RectTransform* Below(engine::Engine& engine, ui::RectTransform& panel, const std::string& name,
                         Vector2 size, float y) {
    ui::RectTransform* rect = Widget(engine, panel.transform(), name);
    rect->Place({0.5f, 1.0f}, size, {0.0f, y});
    return rect;
}

// The big heart at the top of the panel, `caption` written over it.
void Heart(engine::Engine& engine, ui::RectTransform& panel, const std::string& caption) {
    ui::RectTransform* heart = Below(engine, panel, "Heart", kHeartSize, kHeartY);
    Picture(engine, heart->transform(), "Picture", "UI/IconHeart")
        ->GetComponent<ui::RectTransform>()
        ->Stretch();
    if (!caption.empty()) {
        Label(engine, heart->transform(), "Caption", "<b>" + caption + "</b>", 60,
              engine::Color::White());
    }
}

// A line of the window's words; returns the line's object.
engine::GameObject& Line(engine::Engine& engine, ui::RectTransform& panel, const std::string& name,
                         const std::string& text, float y) {
    ui::RectTransform* line = Below(engine, panel, name, kLineSize, y);
    Label(engine, line->transform(), "Text", Localized(text), kLineFont, LivesLook::kInk);
    return line->gameObject();
}

// An icon at the left of a button, and its words in the rest of it.
ui::Text* ButtonFace(engine::Engine& engine, ui::RectTransform& button, const std::string& icon,
                     const std::string& words) {
    ui::RectTransform* area = Widget(engine, button.transform(), "Icon");
    area->SetAnchors({0.08f, 0.18f}, {0.32f, 0.82f});
    area->SetSizeDelta({});
    Picture(engine, area->transform(), "Picture", icon)
        ->GetComponent<ui::RectTransform>()
        ->Stretch();
    ui::RectTransform* text = Widget(engine, button.transform(), "Words");
    text->SetAnchors({0.32f, 0.1f}, {0.94f, 0.9f});
    text->SetSizeDelta({});
    return Label(engine, text->transform(), "Text", words, kButtonFont, engine::Color::White());
}

// The green button that refills the lives: the price in coins on it.
ui::Text* BuyButton(engine::Engine& engine, ui::RectTransform& panel, float y,
                    std::function<void()> onClick, const void* owner) {
    ui::RectTransform* button = LivesLook::PressButton(engine, panel.transform(), "GetLives",
                                                       "UI/ButtonGreen", std::move(onClick), owner);
    button->Place({0.5f, 1.0f}, kButtonSize, {0.0f, y});
    ui::Text* price = ButtonFace(engine, *button, "UI/IconCoin", "");
    price->SetFontSize(kButtonFont + 6);
    return price;
}

// The blue button that plays the rewarded video.
ui::RectTransform* VideoButton(engine::Engine& engine, ui::RectTransform& panel, float y,
                               std::function<void()> onClick, const void* owner) {
    ui::RectTransform* button = LivesLook::PressButton(engine, panel.transform(), "Video",
                                                       "UI/ButtonBlue", std::move(onClick), owner);
    button->Place({0.5f, 1.0f}, kButtonSize, {0.0f, y});
    ButtonFace(engine, *button, "UI/IconVideo", "<b>" + Localized("Free life") + "</b>");
    return button;
}

template <class W>
W* WindowObject(engine::Engine& engine, engine::Transform& parent, const std::string& name) {
    ui::RectTransform* root = Widget(engine, parent, name);
    return root->gameObject().AddComponent<W>();
}

}  // namespace

WindowOutOfLives* WindowOutOfLives::CreateObject(engine::Engine& engine,
                                                 engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    auto* window = WindowObject<WindowOutOfLives>(engine, parent, "WindowOutOfLives");
    ui::RectTransform* panel =
        LivesLook::WindowPanel(engine, window->gameObject(), {kPanelWidth, 720.0f}, "Out of lives");
    LivesLook::CloseButton(
        engine, *panel, [window] { window->ContinueClicked(); }, window);
    Heart(engine, *panel, "0");
    Line(engine, *panel, "Refill", "Refill your lives to five", -295.0f);
    window->livesPriceText = BuyButton(
        engine, *panel, -400.0f, [window] { window->GetLivesClicked(); }, window);
    window->videoText =
        &Line(engine, *panel, "VideoText", "or watch a video for one life", -515.0f);
    window->videoButton =
        &VideoButton(
             engine, *panel, -625.0f, [window] { window->FreeLifeClicked(); }, window)
             ->gameObject();
    window->gameObject().SetActive(false);
    return window;
}

WindowOutOfLivesMap* WindowOutOfLivesMap::CreateObject(engine::Engine& engine,
                                                       engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    auto* window = WindowObject<WindowOutOfLivesMap>(engine, parent, "WindowOutOfLivesMap");
    ui::RectTransform* panel =
        LivesLook::WindowPanel(engine, window->gameObject(), {kPanelWidth, 640.0f}, "Out of lives");
    LivesLook::CloseButton(
        engine, *panel, [window] { window->ContinueClicked(); }, window);
    Heart(engine, *panel, "0");
    Line(engine, *panel, "NextLife", "Next life in", -295.0f);
    // The window takes the countdown's text from its object as it is made.
    ui::RectTransform* time = Below(engine, *panel, "Time", kLineSize, -370.0f);
    window->timeText =
        &Label(engine, time->transform(), "Text", "", 72, LivesLook::kInk)->gameObject();
    window->livesPriceText = BuyButton(
        engine, *panel, -530.0f, [window] { window->GetLivesClicked(); }, window);
    window->gameObject().SetActive(false);
    return window;
}

WindowGetExtraLive* WindowGetExtraLive::CreateObject(engine::Engine& engine,
                                                     engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    auto* window = WindowObject<WindowGetExtraLive>(engine, parent, "WindowGetExtraLive");
    ui::RectTransform* panel =
        LivesLook::WindowPanel(engine, window->gameObject(), {kPanelWidth, 540.0f}, "Extra life");
    LivesLook::CloseButton(
        engine, *panel, [window] { window->ContinueClicked(); }, window);
    Heart(engine, *panel, "+1");
    Line(engine, *panel, "Offer", "Watch a video and get a life", -295.0f);
    VideoButton(
        engine, *panel, -430.0f, [window] { window->FreeLifeClicked(); }, window);
    window->gameObject().SetActive(false);
    return window;
}
