// The mission indicator: the kind's icon, the caution button and the time left along the top,
// the upright bar below them with the thresholds' numbers on its left and their presents on its
// right, the progress number under it, and the tooltips over all of it.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/missions/MissionArt.h"
#include "meta/missions/MissionClips.h"
#include "meta/missions/MissionIndicator.h"
#include "meta/missions/MissionsLook.h"

namespace MissionsLook {

namespace {

namespace ui = engine::ui;
using engine::Vector2;

// Shares of the indicator.
constexpr Vector2 kIconsMin{0.03f, 0.84f};
constexpr Vector2 kIconsMax{0.3f, 0.995f};
// The left edge equals the icons' right edge, 0.3, so the kind's icon and the time left share the
// top strip without overlapping.
constexpr Vector2 kTimerMin{0.3f, 0.865f};
constexpr Vector2 kTimerMax{1.0f, 0.965f};
// Keeps the bar between the value's top at 0.11 and the icons' bottom at 0.84. Numbers, presents
// and their tooltips are placed inside this area too, so moving it moves them together.
constexpr Vector2 kBarAreaMin{0.0f, 0.13f};
constexpr Vector2 kBarAreaMax{1.0f, 0.79f};
constexpr Vector2 kValueMin{0.2f, 0.0f};
constexpr Vector2 kValueMax{0.8f, 0.11f};
constexpr Vector2 kCautionTooltipMin{0.02f, 0.56f};
constexpr Vector2 kCautionTooltipMax{0.98f, 0.83f};
// Reference pixels.
constexpr Vector2 kCautionSize{84.0f, 84.0f};
// A share of the indicator, not pixels like its neighbours: Place takes the anchor first and the
// size after it.
constexpr Vector2 kCautionAt{0.36f, 0.8f};
constexpr float kBarWidth = 64.0f;
constexpr float kFillInset = 9.0f;
constexpr float kBarBorder = 28.0f;
constexpr Vector2 kMarkerSize{30.0f, 18.0f};
constexpr Vector2 kCaptionSize{200.0f, 64.0f};
constexpr Vector2 kPresentSize{112.0f, 112.0f};
constexpr float kPresentX = 0.76f;
constexpr Vector2 kNumberSize{140.0f, 64.0f};
constexpr float kNumberX = 0.24f;
constexpr float kTooltipBorder = 40.0f;
constexpr int kTimerSize = 42;
constexpr int kValueSize = 60;
constexpr int kNumberFont = 46;
constexpr int kCaptionFont = 50;
constexpr int kCautionFont = 34;

// The tooltips' rows: the single one, the upper and the lower of two.
constexpr std::array<std::array<Vector2, 2>, 3> kRows = {{
    {{{0.05f, 0.12f}, {0.95f, 0.88f}}},
    {{{0.05f, 0.52f}, {0.95f, 0.92f}}},
    {{{0.05f, 0.08f}, {0.95f, 0.48f}}},
}};

// Starts a tooltip invisible and lets presses through it. Both settings are needed: at alpha 0
// alone, the unseen bubble could still catch presses meant for a present or button beneath it. The
// object itself stays active, and the caller keeps the returned group in the indicator, which can
// then fade the tooltip.
ui::CanvasGroup* HiddenGroup(engine::GameObject& object) {
    auto* group = object.AddComponent<ui::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    return group;
}

// Sliced borders keep the bubble's corners unstretched whatever shape the tooltip takes, which
// matters because its width over height is 3.5 for one row of rewards and 2 for two.
void Bubble(engine::GameObject& object) {
    auto* picture = object.AddComponent<ui::Image>();
    picture->SetSprite(MissionArt::kTooltip);
    picture->SetType(ui::Image::Type::Sliced);
    picture->SetBorder({kTooltipBorder, kTooltipBorder, kTooltipBorder, kTooltipBorder});
}

// Nests the back, the fill, then the marker and caption. The last two are children of the fill
// rather than of the back, so that an anchor height of 0..1 means the same fraction for them as
// for the fill, without the frame's inset shifting it.
void Bar(engine::Engine& e, MissionIndicator& indicator, ui::RectTransform& area) {
    ui::RectTransform* bar = Widget(e, area.transform(), "Bar");
    // Equal horizontal anchors make the delta's x the whole width, while the height follows the
    // area.
    bar->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    bar->SetSizeDelta({kBarWidth, 0.0f});
    auto* back = bar->gameObject().AddComponent<ui::Image>();
    back->SetSprite(MissionArt::kBarBack);
    back->SetType(ui::Image::Type::Sliced);
    back->SetBorder({kBarBorder, kBarBorder, kBarBorder, kBarBorder});
    back->SetRaycastTarget(false);

    ui::RectTransform* fillRect = Widget(e, bar->transform(), "Fill");
    fillRect->Stretch();
    // Leaves 64 − 2 × 9 = 46 pixels of fill width inside the back's frame.
    fillRect->SetOffsets({kFillInset, kFillInset}, {-kFillInset, -kFillInset});
    auto* fill = fillRect->gameObject().AddComponent<ui::Image>();
    fill->SetSprite(MissionArt::kBarFill);
    // Progress shows as a filled fraction of the picture, not as a resized rectangle, so the
    // marker and caption below it keep the full bar as their scale at any progress.
    fill->SetType(ui::Image::Type::Filled);
    fill->SetFillMethod(ui::Image::FillMethod::Vertical);
    fill->SetFillOrigin(0);
    fill->SetRaycastTarget(false);
    indicator.progressBar = fill;

    ui::RectTransform* marker = Widget(e, fillRect->transform(), "Marker");
    marker->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // The marker's anchors span the fill's width, so x is added to it: 46 + 30 = 76 pixels, 6
    // beyond the bar on each side. Its vertical anchors coincide, so y is the whole height, 18.
    marker->SetSizeDelta(kMarkerSize);
    auto* markerPicture = marker->gameObject().AddComponent<ui::Image>();
    markerPicture->SetSprite(MissionArt::kMarker);
    markerPicture->SetRaycastTarget(false);
    indicator.indicator = marker;
    indicator.indicatorImage = markerPicture;

    // The indicator moves the caption itself over the bar's new height.
    ui::RectTransform* caption = Widget(e, fillRect->transform(), "Caption");
    caption->Place({0.5f, 0.0f}, kCaptionSize);
    auto* gain = caption->gameObject().AddComponent<ui::Text>();
    gain->SetFontSize(kCaptionFont);
    gain->SetColor(engine::Color::White());
    gain->SetRaycastTarget(false);
    indicator.progressCaption = gain;
    // Starts switched off, since there is no gain to show until a change of progress has been
    // made.
    caption->gameObject().SetActive(false);
}

// Builds the number and the present of each threshold as a pair on either side of the bar. Both
// start at height 0, because the thresholds become known only when Prepare reads a mission; until
// then all three pairs lie on top of each other at the bottom.
void Thresholds(engine::Engine& e, MissionIndicator& indicator, ui::RectTransform& area) {
    for (size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        ui::RectTransform* number = Widget(e, area.transform(), "Number" + n);
        number->Place({kNumberX, 0.0f}, kNumberSize);
        Label(e, number->transform(), "Text", "", kNumberFont, engine::Color::White());
        indicator.numbers[i] = number;

        ui::RectTransform* present = Widget(e, area.transform(), "Present" + n);
        present->Place({kPresentX, 0.0f}, kPresentSize);
        auto* picture = present->gameObject().AddComponent<ui::Image>();
        picture->SetSprite(MissionArt::kPresents[i]);
        picture->SetPreserveAspect(true);
        auto* button = present->gameObject().AddComponent<ui::Button>();
        button->SetTransition(ui::Selectable::Transition::Scale);
        // PresentClicked counts from 1 while the indicator's arrays count from 0: the present at
        // index 0 passes 1, the one at index 2 passes 3.
        const int number1 = static_cast<int>(i) + 1;
        // The number is copied because the loop is over before any press; the indicator is held by
        // reference and so has to live as long as the handler can be called.
        button->onClick().Add([&indicator, number1] { indicator.PresentClicked(number1); },
                              &indicator);
        auto* jump = present->gameObject().AddComponent<engine::Animation>();
        // The clip goes on the present itself: the indicator's presentAnimation is not set here
        // but taken from the presents.
        jump->AddClip(MissionClips::PresentJump());
        indicator.presents[i] = present;
    }
}

// Each tooltip hangs under its present across the indicator, its three rows inside.
void Tooltips(engine::Engine& e, MissionIndicator& indicator, ui::RectTransform& area) {
    for (size_t i = 0; i < 3; ++i) {
        ui::RectTransform* tooltip = Widget(e, area.transform(), "Tooltip" + std::to_string(i + 1));
        // Spans 96% of the area's width with no height of its own, as both vertical anchors are 0
        // and the delta is empty; the fitter below supplies the height.
        tooltip->SetAnchors({0.02f, 0.0f}, {0.98f, 0.0f});
        // With the pivot on the top edge, a change of height moves only the bottom edge, so the
        // tooltip keeps hanging from the same point when it switches between one and two rows.
        tooltip->SetPivot({0.5f, 1.0f});
        tooltip->SetSizeDelta({});
        auto* fitter = tooltip->gameObject().AddComponent<ui::AspectRatioFitter>();
        fitter->SetMode(ui::AspectRatioFitter::Mode::WidthControlsHeight);
        // A starting shape for one row: a tooltip 700 wide becomes 700 / 3.5 = 200 high, and with
        // the two-row ratio of 2 it would be 350.
        fitter->SetAspectRatio(MissionIndicator::kTooltipAspectOneRow);
        Bubble(tooltip->gameObject());
        indicator.tooltipsCanvasGroup[i] = HiddenGroup(tooltip->gameObject());
        indicator.tooltips[i] = &tooltip->gameObject();
        GameObjectArray& rows = indicator.rewardsContents[i];
        for (size_t r = 0; r < kRows.size(); ++r) {
            ui::RectTransform* row = Widget(e, tooltip->transform(), "Row" + std::to_string(r));
            // The upper row covers 0.52 to 0.92 of the tooltip and the lower 0.08 to 0.48, with
            // 0.04 between them. The single row covers 0.12 to 0.88 and overlaps both, so it is an
            // alternative to the pair, not a third row.
            row->SetAnchors(kRows[r][0], kRows[r][1]);
            row->SetSizeDelta({});
            // Appending in the order of kRows fixes the indices that rewardsContents promises: 0
            // single, 1 upper, 2 lower.
            rows.array.emplace_back(&row->gameObject());
        }
    }
}

// Builds only the button. Its tooltip is a separate step, so that the button can lie beneath the
// present tooltips and the caution text above them.
void Caution(engine::Engine& e, MissionIndicator& indicator, ui::RectTransform& root) {
    ui::RectTransform* button = Widget(e, root.transform(), "Caution");
    button->Place(kCautionAt, kCautionSize);
    auto* picture = button->gameObject().AddComponent<ui::Image>();
    picture->SetSprite(MissionArt::kCaution);
    picture->SetPreserveAspect(true);
    auto* click = button->gameObject().AddComponent<ui::Button>();
    click->SetTransition(ui::Selectable::Transition::Scale);
    click->onClick().Add([&indicator] { indicator.CautionClicked(); }, &indicator);
    indicator.cautionButton = &button->gameObject();
}

// Unlike the present tooltips, this one has a fixed place and no fitter: it takes 0.56 to 0.83 of
// the indicator's height, reaching over the top of the bar area, and the text has to fit that box.
void CautionTooltip(engine::Engine& e, MissionIndicator& indicator, ui::RectTransform& root) {
    ui::RectTransform* tooltip = Widget(e, root.transform(), "CautionTooltip");
    tooltip->SetAnchors(kCautionTooltipMin, kCautionTooltipMax);
    tooltip->SetSizeDelta({});
    Bubble(tooltip->gameObject());
    indicator.cautionTooltipCanvasGroup = HiddenGroup(tooltip->gameObject());
    indicator.cautionTooltip = &tooltip->gameObject();
    ui::RectTransform* words = Widget(e, tooltip->transform(), "Words");
    words->SetAnchors({0.07f, 0.1f}, {0.93f, 0.9f});
    words->SetSizeDelta({});
    indicator.cautionText = Label(e, words->transform(), "Text", "", kCautionFont, kInk);
}

}  // namespace

// Builds the whole widget under the parent and wires its parts into the component. The order of
// the calls is the stacking order, as later siblings are drawn over earlier ones. Texts are left
// empty for Prepare to fill.
MissionIndicator* BuildIndicator(engine::Engine& e, engine::Transform& parent) {
    RegisterTemplates(e);
    // Lives until the return, so everything below, including the wiring of the references, happens
    // within one scope.
    engine::Engine::BuildScope scope(e);
    ui::RectTransform* root = Widget(e, parent, "MissionIndicator");
    root->Stretch();
    // Added before the children exist, because the helpers below write their objects straight into
    // it.
    auto* indicator = root->gameObject().AddComponent<MissionIndicator>();
    indicator->rewardIconTemplate = kRewardIconTemplate;
    // Copied in the order of the art table, which must follow the reward types: the picture of
    // type 1 is at index 0.
    indicator->rewardsSprites.assign(MissionArt::kRewardSprites.begin(),
                                     MissionArt::kRewardSprites.end());

    ui::RectTransform* icons = Widget(e, root->transform(), "Icons");
    icons->SetAnchors(kIconsMin, kIconsMax);
    icons->SetSizeDelta({});
    // All the icons fill the same box, so just one should be active at a time. Index k belongs to
    // mission kind k + 1: kind 1 uses the first picture and is named Icon1.
    for (size_t k = 0; k < indicator->icons.size(); ++k) {
        ui::Image* icon = Picture(e, icons->transform(), "Icon" + std::to_string(k + 1),
                                  MissionArt::kKindIcons[k]);
        indicator->icons[k] = &icon->gameObject();
    }

    ui::RectTransform* timer = Widget(e, root->transform(), "Timer");
    timer->SetAnchors(kTimerMin, kTimerMax);
    timer->SetSizeDelta({});
    ui::Image* clock = Picture(e, timer->transform(), "Clock", MissionArt::kClock);
    clock->rectTransform()->SetAnchors({0.0f, 0.0f}, {0.26f, 1.0f});
    ui::RectTransform* time = Widget(e, timer->transform(), "Time");
    time->SetAnchors({0.26f, 0.0f}, {1.0f, 1.0f});
    time->SetSizeDelta({});
    indicator->timer = ShadowedLabel(e, *time, "", kTimerSize, kCream);

    ui::RectTransform* value = Widget(e, root->transform(), "Value");
    value->SetAnchors(kValueMin, kValueMax);
    value->SetSizeDelta({});
    indicator->actualValueText = ShadowedLabel(e, *value, "", kValueSize, engine::Color::White());

    ui::RectTransform* area = Widget(e, root->transform(), "BarArea");
    area->SetAnchors(kBarAreaMin, kBarAreaMax);
    area->SetSizeDelta({});
    Bar(e, *indicator, *area);
    Thresholds(e, *indicator, *area);
    Caution(e, *indicator, *root);
    // Over everything else.
    Tooltips(e, *indicator, *area);
    CautionTooltip(e, *indicator, *root);
    // The rewards popup is still unset in the returned indicator; a window that pays rewards has
    // to attach its own.
    return indicator;
}

}  // namespace MissionsLook
