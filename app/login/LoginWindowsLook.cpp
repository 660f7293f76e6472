// The login, connection-error, disconnect and leaderboard windows as the player sees them:
// the parchment panel under its title ribbon, with the round close button on its corner, what
// the window says and its buttons; and the leaderboard's rows and the level windows' friend
// cards, made from templates.
#include <functional>
#include <string>

#include "app/lives/LivesLookParts.h"
#include "app/login/LeaderboardCard.h"
#include "app/login/LeaderboardCell.h"
#include "app/login/WindowAreSureDisconnect.h"
#include "app/login/WindowConnectionError.h"
#include "app/login/WindowLeaderboard.h"
#include "app/login/WindowLogin.h"
#include "engine/core/Engine.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using LivesLook::Area;
using LivesLook::FillingPicture;
using LivesLook::Label;
using LivesLook::Localized;
using LivesLook::Widget;

constexpr float kPanelWidth = 860.0f;
// The height has to hold the longest text here, the disconnect question: three rows at font 40
// take about 120 of the 150 before line spacing.
constexpr Vector2 kLineSize{760.0f, 150.0f};
constexpr Vector2 kButtonSize{460.0f, 130.0f};
constexpr Vector2 kIconSize{150.0f, 150.0f};
constexpr int kLineFont = 40;
constexpr int kButtonFont = 50;
// The rows' pictures and texts, in the row's share of its width and height.
constexpr int kRowFont = 46;

void Line(engine::Engine& engine, ui::RectTransform& panel, const std::string& name,
          const std::string& text, float y) {
    LivesLook::LineBelow(engine, panel, name, kLineSize, y, text, kLineFont);
}

// `y` places the icon's middle below the panel's top edge: at -190 a picture 150 high runs from
// 115 to 265 below it.
void Icon(engine::Engine& engine, ui::RectTransform& panel, const std::string& sprite, float y) {
    LivesLook::PictureBelow(engine, panel, "Icon", kIconSize, y, sprite);
}

// A button of the window with its words, and an icon at its left when one is given.
ui::RectTransform* Button(engine::Engine& engine, ui::RectTransform& panel, const std::string& name,
                          const std::string& sprite, const std::string& icon,
                          const std::string& words, float y, std::function<void()> onClick,
                          const void* owner) {
    ui::RectTransform* button = LivesLook::ButtonBelow(engine, panel, name, kButtonSize, y, sprite,
                                                       std::move(onClick), owner);
    // 0.28 is also the right edge of the icon's area below, so the two must change together. On a
    // button 460 wide the words get 0.66 of it, about 304, beside an icon, and 0.88, about 405,
    // without one.
    const float wordsFrom = icon.empty() ? 0.06f : 0.28f;
    ui::RectTransform* text =
        Area(engine, button->transform(), "Words", {wordsFrom, 0.1f}, {0.94f, 0.9f});
    if (!icon.empty()) {
        ui::RectTransform* area =
            Area(engine, button->transform(), "Icon", {0.06f, 0.14f}, {0.28f, 0.86f});
        FillingPicture(engine, area->transform(), icon);
    }
    // The words are looked up before the bold tags go on, so callers pass the plain, untranslated
    // text.
    Label(engine, text->transform(), "Text", "<b>" + Localized(words) + "</b>", kButtonFont,
          engine::Color::White());
    return button;
}

ui::Image* RowPicture(engine::Engine& engine, engine::Transform& row, const std::string& name,
                      const std::string& sprite, Vector2 from, Vector2 to) {
    return FillingPicture(engine, Area(engine, row, name, from, to)->transform(), sprite);
}

ui::Text* RowText(engine::Engine& engine, engine::Transform& row, const std::string& name,
                  Vector2 from, Vector2 to, engine::TextAlignment alignment) {
    return Label(engine, Area(engine, row, name, from, to)->transform(), "Text", "", kRowFont,
                 LivesLook::kInk, alignment);
}

// The row's card, stretched over it with its corners kept.
void RowCard(ui::RectTransform& row) {
    auto* card = row.gameObject().AddComponent<ui::Image>();
    card->SetSprite("UI/ShopRow");
    // Slicing keeps each 32-unit corner unscaled and stretches what lies between: on a friend card
    // of 220 by 300 that middle is 156 by 236. A card under 64 either way has no room for its
    // corners.
    card->SetType(ui::Image::Type::Sliced);
    card->SetBorder({32.0f, 32.0f, 32.0f, 32.0f});
    // The card is a background, so touches are not meant to land on it; in the leaderboard the
    // list's clear image lies behind to take them.
    card->SetRaycastTarget(false);
}

engine::GameObject* LeaderboardRow(engine::Engine& engine) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* root = engine.CreateObject(LeaderboardCell::kTemplate);
    auto* rect = root->AddComponent<ui::RectTransform>();
    // The row takes the size of whatever it is put under, so the parent decides its height and the
    // parts inside follow in shares.
    rect->Stretch();
    RowCard(*rect);
    auto* cell = root->AddComponent<LeaderboardCell>();
    // The level's pin beside the level reached, and a spare the template keeps hidden.
    cell->pin[0] =
        &RowPicture(engine, root->transform(), "Pin", "Level/star", {0.62f, 0.25f}, {0.7f, 0.75f})
             ->gameObject();
    cell->pin[1] = &RowPicture(engine, root->transform(), "PinFirst", "UI/RankBadgeGold",
                               {0.62f, 0.2f}, {0.7f, 0.8f})
                        ->gameObject();
    cell->pin[1]->SetActive(false);
    // Across the row the parts stand in columns: picture 0.03 to 0.2, name 0.22 to 0.6, pin 0.62
    // to 0.7, level 0.7 to 0.97. Widening one means moving its neighbour.
    cell->profilePicture = RowPicture(engine, root->transform(), "ProfilePicture",
                                      "UI/AvatarDefault", {0.03f, 0.1f}, {0.2f, 0.9f});
    cell->playerText = RowText(engine, root->transform(), "Player", {0.22f, 0.1f}, {0.6f, 0.9f},
                               engine::TextAlignment::MiddleLeft);
    cell->levelText = RowText(engine, root->transform(), "Level", {0.7f, 0.1f}, {0.97f, 0.9f},
                              engine::TextAlignment::MiddleCenter);
    return root;
}

engine::GameObject* FriendCard(engine::Engine& engine) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* root = engine.CreateObject(LeaderboardCard::kTemplate);
    auto* rect = root->AddComponent<ui::RectTransform>();
    // Unlike the stretched row, a card has a size of its own, so its shares come to fixed lengths:
    // the picture's area is 154 by 150.
    rect->Place({0.5f, 0.5f}, {220.0f, 300.0f});
    RowCard(*rect);
    auto* card = root->AddComponent<LeaderboardCard>();
    // This default avatar stays when Set is given an empty sprite name.
    card->profilePicture = RowPicture(engine, root->transform(), "ProfilePicture",
                                      "UI/AvatarDefault", {0.15f, 0.38f}, {0.85f, 0.88f});
    card->pin[0] = &RowPicture(engine, root->transform(), "Rank", "UI/RankBadge", {0.0f, 0.68f},
                               {0.36f, 0.98f})
                        ->gameObject();
    // The gold badge covers the same area as the ordinary one and neither is switched off here, so
    // Set has to run before a card is shown; it leaves one of them on.
    card->pin[1] = &RowPicture(engine, root->transform(), "RankFirst", "UI/RankBadgeGold",
                               {0.0f, 0.68f}, {0.36f, 0.98f})
                        ->gameObject();
    card->rankText = RowText(engine, root->transform(), "RankText", {0.0f, 0.74f}, {0.36f, 0.96f},
                             engine::TextAlignment::MiddleCenter);
    card->playerText = RowText(engine, root->transform(), "Player", {0.05f, 0.18f}, {0.95f, 0.38f},
                               engine::TextAlignment::MiddleCenter);
    card->scoreText = RowText(engine, root->transform(), "Score", {0.05f, 0.02f}, {0.95f, 0.2f},
                              engine::TextAlignment::MiddleCenter);
    // A name on a card has 198 units of width, so the texts go down from the row font of 46. The
    // loop must follow the three assignments, as it uses the pointers unchecked.
    for (ui::Text* text : {card->rankText.get(), card->playerText.get(), card->scoreText.get()}) {
        text->SetFontSize(34);
    }
    return root;
}

}  // namespace

// The window knows its rows by this name alone, so registration has to come before the first row
// is made.
void LeaderboardCell::RegisterTemplate(engine::Engine& engine) {
    engine.templates().Register(kTemplate, LeaderboardRow);
}

void LeaderboardCard::RegisterTemplate(engine::Engine& engine) {
    engine.templates().Register(kTemplate, FriendCard);
}

WindowLogin* WindowLogin::CreateObject(engine::Engine& engine, engine::Transform& parent) {
    return LivesLook::BuildWindow<WindowLogin>(
        engine, parent, "WindowLogin", {kPanelWidth, 700.0f}, "Connect", &WindowLogin::CloseClicked,
        [&engine](WindowLogin* window, ui::RectTransform& panel) {
            Icon(engine, panel, "UI/IconSocial", -190.0f);
            Line(engine, panel, "Why", "Log in to keep your progress\nin the cloud on every device",
                 -350.0f);
            window->providerButtonFacebook =
                &Button(
                     engine, panel, "LoginSocial", "UI/ButtonBlue", "UI/IconSocial", "Log in",
                     -520.0f, [window] { window->LoginWithFacebookClicked(); }, window)
                     ->gameObject();
            // The two other providers' buttons, which the window keeps hidden.
            window->providerButtonApple =
                &Button(
                     engine, panel, "LoginApple", "UI/ButtonOrange", "", "Sign in with Apple",
                     -520.0f, [window] { window->LoginWithAppleClicked(); }, window)
                     ->gameObject();
            // The three providers' buttons stand at the same place, -520, so showing more than one
            // at a time would stack them.
            window->providerButtonGoogle =
                &Button(
                     engine, panel, "LoginGoogle", "UI/ButtonGreen", "", "Sign in with Google",
                     -520.0f, [window] { window->LoginWithGoogleClicked(); }, window)
                     ->gameObject();
        });
}

// OK and the corner's close button both end in CloseClicked. No part is stored in the window,
// since nothing built here changes later.
WindowConnectionError* WindowConnectionError::CreateObject(engine::Engine& engine,
                                                           engine::Transform& parent) {
    return LivesLook::BuildWindow<WindowConnectionError>(
        engine, parent, "WindowConnectionError", {kPanelWidth, 660.0f}, "Connection error",
        &WindowConnectionError::CloseClicked,
        [&engine](WindowConnectionError* window, ui::RectTransform& panel) {
            Icon(engine, panel, "UI/IconWifiOff", -190.0f);
            Line(engine, panel, "Message",
                 "Could not connect. Please check\nyour connection and try again.", -350.0f);
            Button(
                engine, panel, "Ok", "UI/ButtonGreen", "", "OK", -520.0f,
                [window] { window->CloseClicked(); }, window);
        });
}

// With no icon above it, the question sits higher than the other windows' lines, at -220 instead
// of -350. Only the red button reaches DisconnectClicked; Cancel and the close button share
// CloseClicked.
WindowAreSureDisconnect* WindowAreSureDisconnect::CreateObject(engine::Engine& engine,
                                                               engine::Transform& parent) {
    return LivesLook::BuildWindow<WindowAreSureDisconnect>(
        engine, parent, "WindowAreSureDisconnect", {kPanelWidth, 720.0f}, "Disconnect",
        &WindowAreSureDisconnect::CloseClicked,
        [&engine](WindowAreSureDisconnect* window, ui::RectTransform& panel) {
            Line(engine, panel, "Question",
                 "Are you sure? Your progress stays\non this device but is no longer\nkept in "
                 "the cloud.",
                 -220.0f);
            Button(
                engine, panel, "Disconnect", "UI/ButtonRed", "", "Disconnect", -420.0f,
                [window] { window->DisconnectClicked(); }, window);
            Button(
                engine, panel, "Cancel", "UI/ButtonGreen", "", "Cancel", -580.0f,
                [window] { window->CloseClicked(); }, window);
        });
}

// Builds an empty scrolling list: the page clips and catches drags, the content under it moves,
// and the rows are added later from the template named at the end.
WindowLeaderboard* WindowLeaderboard::CreateObject(engine::Engine& engine,
                                                   engine::Transform& parent) {
    return LivesLook::BuildWindow<WindowLeaderboard>(
        engine, parent, "WindowLeaderboard", {kPanelWidth, 1200.0f}, "Friends",
        &WindowLeaderboard::CloseClicked,
        [&engine](WindowLeaderboard* window, ui::RectTransform& panel) {
            // The list scrolls inside the panel; the rows hang from its top.
            ui::RectTransform* page =
                Area(engine, panel.transform(), "List", {0.06f, 0.05f}, {0.94f, 0.88f});
            // Alpha 0 keeps this image unseen, yet it covers the whole page, so a drag that starts
            // between rows still has something to land on.
            auto* catcher = page->gameObject().AddComponent<ui::Image>();
            catcher->SetSprite("UI/White");
            catcher->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
            // Rows scrolled past the page's edges are cut off here instead of showing over the
            // rest of the panel.
            page->gameObject().AddComponent<ui::RectMask>();
            auto* scroll = page->gameObject().AddComponent<ui::ScrollView>();
            ui::RectTransform* content = Widget(engine, page->transform(), "Content");
            // Anchored along the page's top edge with the pivot on it, the content keeps its top
            // in place and grows downward when its height changes.
            content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
            content->SetPivot({0.5f, 1.0f});
            // The 0 means no width beyond the page's own; the 100 is a starting height, as the
            // fitter below derives the height from the width.
            content->SetSizeDelta({0.0f, 100.0f});
            auto* fitter = content->gameObject().AddComponent<ui::AspectRatioFitter>();
            fitter->SetMode(ui::AspectRatioFitter::Mode::WidthControlsHeight);
            // Height becomes width divided by the aspect: the list is 0.88 of the 860 panel, 756.8
            // wide, so the content is 756.8 / kRowAspect high.
            fitter->SetAspectRatio(kRowAspect);
            scroll->SetContent(content);

            // Making rows takes both of these: the parent to put them under and the template to
            // build them from.
            window->content = content;
            window->rowTemplate = LeaderboardCell::kTemplate;
        });
}
