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
using LivesLook::Area;
using LivesLook::FillingPicture;
using LivesLook::Label;
using LivesLook::Localized;

constexpr float kPanelWidth = 860.0f;
constexpr Vector2 kHeartSize{160.0f, 160.0f};
constexpr float kHeartY = -165.0f;  // the heart's middle below the panel's top edge
constexpr Vector2 kLineSize{760.0f, 90.0f};
constexpr Vector2 kButtonSize{400.0f, 130.0f};
constexpr int kLineFont = 44;
constexpr int kButtonFont = 50;

// The big heart at the top of the panel, `caption` written over it.
void Heart(engine::Engine& engine, ui::RectTransform& panel, const std::string& caption) {
    ui::RectTransform* heart =
        LivesLook::PictureBelow(engine, panel, "Heart", kHeartSize, kHeartY, "UI/IconHeart");
    if (!caption.empty()) {
        Label(engine, heart->transform(), "Caption", "<b>" + caption + "</b>", 60,
              engine::Color::White());
    }
}

// A line of the window's words; returns the line.
ui::RectTransform* Line(engine::Engine& engine, ui::RectTransform& panel, const std::string& name,
                        const std::string& text, float y) {
    return LivesLook::LineBelow(engine, panel, name, kLineSize, y, text, kLineFont);
}

// An icon at the left of a button, and its words in the rest of it.
ui::Text* ButtonFace(engine::Engine& engine, ui::RectTransform& button, const std::string& icon,
                     const std::string& words) {
    ui::RectTransform* area =
        Area(engine, button.transform(), "Icon", {0.08f, 0.18f}, {0.32f, 0.82f});
    FillingPicture(engine, area->transform(), icon);
    ui::RectTransform* text =
        Area(engine, button.transform(), "Words", {0.32f, 0.1f}, {0.94f, 0.9f});
    return Label(engine, text->transform(), "Text", words, kButtonFont, engine::Color::White());
}

// The green button that refills the lives: the price in coins on it.
ui::Text* BuyButton(engine::Engine& engine, ui::RectTransform& panel, float y,
                    std::function<void()> onClick, const void* owner) {
    ui::RectTransform* button = LivesLook::ButtonBelow(engine, panel, "GetLives", kButtonSize, y,
                                                       "UI/ButtonGreen", std::move(onClick), owner);
    ui::Text* price = ButtonFace(engine, *button, "UI/IconCoin", "");
    price->SetFontSize(kButtonFont + 6);
    return price;
}

// The blue button that plays the rewarded video.
ui::RectTransform* VideoButton(engine::Engine& engine, ui::RectTransform& panel, float y,
                               std::function<void()> onClick, const void* owner) {
    ui::RectTransform* button = LivesLook::ButtonBelow(engine, panel, "Video", kButtonSize, y,
                                                       "UI/ButtonBlue", std::move(onClick), owner);
    ButtonFace(engine, *button, "UI/IconVideo", "<b>" + Localized("Free life") + "</b>");
    return button;
}

}  // namespace

WindowOutOfLives* WindowOutOfLives::CreateObject(engine::Engine& engine,
                                                 engine::Transform& parent) {
    return LivesLook::BuildWindow<WindowOutOfLives>(
        engine, parent, "WindowOutOfLives", {kPanelWidth, 720.0f}, "Out of lives",
        &WindowOutOfLives::ContinueClicked,
        [&engine](WindowOutOfLives* window, ui::RectTransform& panel) {
            Heart(engine, panel, "0");
            Line(engine, panel, "Refill", "Refill your lives to five", -295.0f);
            window->livesPriceText = BuyButton(
                engine, panel, -400.0f, [window] { window->GetLivesClicked(); }, window);
            window->videoText =
                &Line(engine, panel, "VideoText", "or watch a video for one life", -515.0f)
                     ->gameObject();
            window->videoButton =
                &VideoButton(
                     engine, panel, -625.0f, [window] { window->FreeLifeClicked(); }, window)
                     ->gameObject();
        });
}

WindowOutOfLivesMap* WindowOutOfLivesMap::CreateObject(engine::Engine& engine,
                                                       engine::Transform& parent) {
    return LivesLook::BuildWindow<WindowOutOfLivesMap>(
        engine, parent, "WindowOutOfLivesMap", {kPanelWidth, 640.0f}, "Out of lives",
        &WindowOutOfLivesMap::ContinueClicked,
        [&engine](WindowOutOfLivesMap* window, ui::RectTransform& panel) {
            Heart(engine, panel, "0");
            Line(engine, panel, "NextLife", "Next life in", -295.0f);
            // The window takes the countdown's text from its object as it is made.
            ui::RectTransform* time = LivesLook::Below(engine, panel, "Time", kLineSize, -370.0f);
            window->timeText =
                &Label(engine, time->transform(), "Text", "", 72, LivesLook::kInk)->gameObject();
            window->livesPriceText = BuyButton(
                engine, panel, -530.0f, [window] { window->GetLivesClicked(); }, window);
        });
}

WindowGetExtraLive* WindowGetExtraLive::CreateObject(engine::Engine& engine,
                                                     engine::Transform& parent) {
    return LivesLook::BuildWindow<WindowGetExtraLive>(
        engine, parent, "WindowGetExtraLive", {kPanelWidth, 540.0f}, "Extra life",
        &WindowGetExtraLive::ContinueClicked,
        [&engine](WindowGetExtraLive* window, ui::RectTransform& panel) {
            Heart(engine, panel, "+1");
            Line(engine, panel, "Offer", "Watch a video and get a life", -295.0f);
            VideoButton(
                engine, panel, -430.0f, [window] { window->FreeLifeClicked(); }, window);
        });
}
