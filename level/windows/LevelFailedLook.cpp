/*
 * Builds the level-failed window: a title, a line of words, a row for the lives and a row of
 * buttons. Two of these places hold alternatives that overlap, the hearts or the unlimited time,
 * and one wide button or a pair. This code leaves them active and stores their objects in the
 * window component, which has to choose between them. The component is created before the rows and
 * buttons because the row builders fill its fields and the callbacks copy its pointer.
 */
#include "level/windows/LevelFailedLook.h"

#include <functional>
#include <string>
#include <utility>

#include "app/lives/LivesLookParts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/ScaleClip.h"
#include "level/windows/WindowLevelFailed.h"

namespace LevelFailedLook {

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using LivesLook::Label;
using LivesLook::Localized;
using LivesLook::Picture;
using LivesLook::Widget;

constexpr Vector2 kPanelSize{860.0f, 690.0f};
constexpr Vector2 kLineSize{760.0f, 90.0f};
constexpr float kLineY = -150.0f;  // middles below the panel's top edge
// Below the panel's top edge the line ends at 195, the rows cover 225 to 375 and the buttons 455
// to 595, in a panel 690 high.
constexpr float kHeartsY = -300.0f;
constexpr float kButtonsY = -525.0f;
constexpr Vector2 kRowSize{760.0f, 150.0f};
constexpr float kSlotSize = 130.0f;
// Five slots span 4 * 148 + 130 = 722 of the row's 760, with 18 between neighbours.
constexpr float kSlotStep = 148.0f;
constexpr Vector2 kInfinitySize{170.0f, 150.0f};
constexpr Vector2 kAloneSize{420.0f, 140.0f};
constexpr Vector2 kPairSize{380.0f, 140.0f};
// Half of a pair button is 190, so the two are 20 apart and their outer edges are 390 from the
// middle, inside the panel's 430.
constexpr float kPairX = 200.0f;
constexpr int kLineFont = 52;
constexpr int kSlotFont = 40;
constexpr int kInfinityFont = 68;
constexpr int kButtonFont = 50;
constexpr int kOfferFont = 44;  // the offer says more on a button as wide

// A widget at `size` whose middle is `x` right of the panel's middle and `y` below its top.
ui::RectTransform* Below(engine::Engine& engine, ui::RectTransform& panel, const std::string& name,
                         Vector2 size, float y, float x = 0.0f) {
    ui::RectTransform* rect = Widget(engine, panel.transform(), name);
    rect->Place({0.5f, 1.0f}, size, {x, y});
    return rect;
}

// A part of `parent` between the anchors, its size theirs.
ui::RectTransform* Between(engine::Engine& engine, ui::RectTransform& parent,
                           const std::string& name, Vector2 min, Vector2 max) {
    // With a zero size delta the part is exactly the area between the anchors and follows its
    // parent's size.
    ui::RectTransform* rect = Widget(engine, parent.transform(), name);
    rect->SetAnchors(min, max);
    rect->SetSizeDelta({});
    return rect;
}

// The five slots in a row: the empty heart, the full heart over it and the text over both.
ui::RectTransform* HeartsRow(engine::Engine& engine, ui::RectTransform& panel,
                             WindowLevelFailed& window) {
    ui::RectTransform* row = Below(engine, panel, "Hearts", kRowSize, kHeartsY);
    for (int i = 0; i < WindowLevelFailed::kHearts; ++i) {
        const auto at = static_cast<size_t>(i);
        ui::RectTransform* slot = Widget(engine, row->transform(), "Slot" + std::to_string(i));
        // The whole-number division makes the middle slot the zero: for five, i - 2 runs from -2
        // to 2 and the centres from -296 to 296. An even number of slots would sit off centre.
        slot->Place({0.5f, 0.5f}, {kSlotSize, kSlotSize},
                    {static_cast<float>(i - WindowLevelFailed::kHearts / 2) * kSlotStep, 0.0f});
        Picture(engine, slot->transform(), "Empty", "UI/HeartSlot")
            ->GetComponent<ui::RectTransform>()
            ->Stretch();
        ui::Image* heart = Picture(engine, slot->transform(), "Heart", "UI/IconHeart");
        heart->GetComponent<ui::RectTransform>()->Stretch();
        // The clip is put on the full heart alone, so the hollow one beneath keeps its size while
        // the heart grows. Adding it here does not start it.
        heart->gameObject().AddComponent<engine::Animation>()->AddClip(HeartApear());
        // The heart and the text of a slot are stored under the same index, and the window's
        // arrays must hold at least kHearts entries.
        window.lives[at] = &heart->gameObject();
        // The countdown is written in the first empty slot, over its hollow heart.
        ui::Text* text = Label(engine, slot->transform(), "Text", WindowLevelFailed::kIdleSlotText,
                               kSlotFont, LivesLook::kInk);
        window.livesTextGO[at] = &text->gameObject();
    }
    return row;
}

// The infinity sign with the time left of unlimited lives beside it.
ui::RectTransform* UnlimitedRow(engine::Engine& engine, ui::RectTransform& panel,
                                WindowLevelFailed& window) {
    // This row has the same size and place as the hearts row, so just one of them should be active
    // at a time.
    ui::RectTransform* row = Below(engine, panel, "Unlimited", kRowSize, kHeartsY);
    ui::RectTransform* sign = Widget(engine, row->transform(), "Infinity");
    sign->Place({0.5f, 0.5f}, kInfinitySize, {-190.0f, 0.0f});
    Picture(engine, sign->transform(), "Picture", "UI/IconInfinity")
        ->GetComponent<ui::RectTransform>()
        ->Stretch();
    // From the row's middle the sign ends at -105 and this box starts at about -61. The text is
    // aligned left so that it begins beside the sign however wide the time is.
    ui::RectTransform* time = Between(engine, *row, "Time", {0.42f, 0.0f}, {0.95f, 1.0f});
    window.infinityText = Label(engine, time->transform(), "Text", "00:00:00", kInfinityFont,
                                LivesLook::kInk, engine::TextAlignment::MiddleLeft);
    return row;
}

// A button with its words, and an icon at its left when it has one.
ui::RectTransform* Button(engine::Engine& engine, ui::RectTransform& panel, const std::string& name,
                          const std::string& sprite, Vector2 size, float x, const std::string& icon,
                          const std::string& words, int font, std::function<void()> onClick,
                          const void* owner) {
    ui::RectTransform* button =
        LivesLook::PressButton(engine, panel.transform(), name, sprite, std::move(onClick), owner);
    button->Place({0.5f, 1.0f}, size, {x, kButtonsY});
    // Without an icon the words start 6% in; with one they start where its box ends. On a button
    // 380 wide that leaves them about 334 or 247 pixels, so a text beside an icon may need a
    // smaller font.
    float wordsFrom = 0.06f;
    if (!icon.empty()) {
        ui::RectTransform* area = Between(engine, *button, "Icon", {0.07f, 0.18f}, {0.29f, 0.82f});
        Picture(engine, area->transform(), "Picture", icon)
            ->GetComponent<ui::RectTransform>()
            ->Stretch();
        wordsFrom = 0.29f;
    }
    ui::RectTransform* text = Between(engine, *button, "Words", {wordsFrom, 0.1f}, {0.94f, 0.9f});
    Label(engine, text->transform(), "Text", "<b>" + Localized(words) + "</b>", font,
          engine::Color::White());
    return button;
}

}  // namespace

std::shared_ptr<const engine::AnimationClip> HeartApear() {
    // The clip is made on the first call and shared by the hearts of later windows too, which is
    // why it is const. The scale goes from 0 to 1.25 at 0.22 and settles at 1 at 0.35; the last
    // key matches the clip's length, so change both together.
    static const std::shared_ptr<const engine::AnimationClip> clip = ScaleClip(
        WindowLevelFailed::kHeartClip, 0.35f, {{0.0f, 0.0f}, {0.22f, 1.25f}, {0.35f, 1.0f}});
    return clip;
}

engine::GameObject* Build(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    ui::RectTransform* root = Widget(engine, parent, "WindowLevelFailed");
    engine::GameObject& object = root->gameObject();
    auto* window = object.AddComponent<WindowLevelFailed>();
    ui::RectTransform* panel = LivesLook::WindowPanel(engine, object, kPanelSize, "Level");
    // The title made by WindowPanel is looked up by path and handed over for the window to
    // rewrite. If the path is not found, levelText is not set here.
    if (engine::GameObject* title = panel->gameObject().FindChild("Header/Title")) {
        window->levelText = title->GetComponent<ui::Text>();
    }
    LivesLook::CloseButton(
        engine, *panel, [window] { window->CloseClicked(); }, window);

    ui::RectTransform* line = Below(engine, *panel, "Failed", kLineSize, kLineY);
    Label(engine, line->transform(), "Text", "<b>" + Localized("Level failed") + "</b>", kLineFont,
          LivesLook::kInk);
    // The views are lists that are added to, so the rows must be built once for a window.
    window->heartsView.emplace_back(&HeartsRow(engine, *panel, *window)->gameObject());
    window->unlimitedView.emplace_back(&UnlimitedRow(engine, *panel, *window)->gameObject());

    // One callback serves both try-again buttons. It holds a copy of the window's pointer, so it
    // stays valid after this function returns, as long as the window exists.
    const auto tryAgain = [window] { window->TryAgainClicked(); };
    // The lone button covers -210 to 210 and so lies over parts of both buttons of the pair, which
    // share its height on the panel.
    window->tryAgainButtonAlone =
        &Button(engine, *panel, "TryAgainAlone", "UI/ButtonGreen", kAloneSize, 0.0f, "",
                "Try again", kButtonFont, tryAgain, window)
             ->gameObject();
    window->tryAgainButton = &Button(engine, *panel, "TryAgain", "UI/ButtonGreen", kPairSize,
                                     -kPairX, "", "Try again", kButtonFont, tryAgain, window)
                                  ->gameObject();
    window->tryAgainButtonBooster =
        &Button(
             engine, *panel, "TryAgainBooster", "UI/ButtonBlue", kPairSize, kPairX, "UI/IconVideo",
             "+3 moves", kOfferFont, [window] { window->TryAgainBoosterClicked(); }, window)
             ->gameObject();
    object.SetActive(false);
    return &object;
}

}  // namespace LevelFailedLook
