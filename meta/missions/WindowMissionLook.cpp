// The mission window: a parchment panel with the mission's title on its ribbon, the kind's icon
// on its splash, the time left, the bar with its presents and their numbers, the rewards of the
// three thresholds in rows, and the close button (from the mission button) or the play button
// (at the map's start-up).
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowClips.h"
#include "meta/missions/MissionArt.h"
#include "meta/missions/MissionsLook.h"
#include "meta/missions/WindowMission.h"

namespace MissionsLook {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

// Reference pixels.
constexpr Vector2 kPanelSize{860.0f, 980.0f};
// Uncut edge of the sliced panel picture, the same on all four sides.
constexpr float kPanelBorder = 48.0f;
constexpr Vector2 kHeaderSize{640.0f, 160.0f};
// Measured from the panel's upper edge, to which the ribbon is anchored; a positive value lifts
// it.
constexpr float kHeaderUp = 10.0f;
constexpr float kCloseSize = 120.0f;
constexpr float kCloseInset = 30.0f;
constexpr Vector2 kSplashSize{330.0f, 330.0f};
constexpr Vector2 kIconSize{210.0f, 210.0f};
constexpr Vector2 kTimerSize{380.0f, 64.0f};
constexpr Vector2 kPresentSize{96.0f, 96.0f};
constexpr float kPresentAbove = 62.0f;
constexpr Vector2 kCheckSize{60.0f, 60.0f};
constexpr Vector2 kNumberSize{120.0f, 56.0f};
// Measured from the bar's middle line, like kPresentAbove; the negative sign puts the numbers
// under the bar and the presents over it.
constexpr float kNumberBelow = -48.0f;
constexpr Vector2 kValueSize{110.0f, 70.0f};
constexpr float kMarkerWidth = 18.0f;
// How far the marker sticks out of the bar at the top and again at the bottom.
constexpr float kMarkerOverhang = 10.0f;
constexpr float kBarBorder = 22.0f;
constexpr float kFillInset = 7.0f;
constexpr Vector2 kRowPresentSize{70.0f, 70.0f};
constexpr Vector2 kPlaySize{400.0f, 130.0f};
constexpr float kPlayUp = 95.0f;
// Shares of the panel.
constexpr Vector2 kPictureAt{0.5f, 0.77f};
constexpr Vector2 kTimerAt{0.5f, 0.595f};
// With kProgressMax this makes the bar 0.72 × 860 = 619.2 wide and 0.045 × 980 = 44.1 high. The
// two kBarBorder edges take 44 of that height, so a flatter bar or a wider border would leave the
// sliced picture no middle.
constexpr Vector2 kProgressMin{0.15f, 0.40f};
constexpr Vector2 kProgressMax{0.87f, 0.445f};
constexpr int kTitleFont = 56;
constexpr int kTimerFont = 46;
constexpr int kNumberFont = 40;
constexpr int kValueFont = 56;
constexpr int kPlayFont = 56;

// A splash behind each kind's icon, in the kind's own colour.
constexpr std::array<Color, 9> kSplashColours = {{
    {0.36f, 0.72f, 1.0f, 1.0f},  // levels
    {0.55f, 0.9f, 0.45f, 1.0f},  // levels at the first try
    {1.0f, 0.85f, 0.3f, 1.0f},   // stars
    {0.8f, 0.5f, 1.0f, 1.0f},    // super gems
    {1.0f, 0.6f, 0.85f, 1.0f},   // rainbows
    {1.0f, 0.42f, 0.42f, 1.0f},  // red gems
    {0.4f, 0.6f, 1.0f, 1.0f},    // blue gems
    {1.0f, 0.92f, 0.4f, 1.0f},   // yellow gems
    {1.0f, 0.66f, 0.3f, 1.0f},   // orange gems
}};

// Makes a child fixed to a single anchor point of its parent, given as shares of the parent. Size
// and position are in reference pixels, so the child keeps its size when the parent's changes;
// without a position it sits right at the anchor.
ui::RectTransform* Placed(engine::Engine& e, engine::Transform& parent, const std::string& name,
                          Vector2 anchor, Vector2 size, Vector2 position = {}) {
    ui::RectTransform* rect = Widget(e, parent, name);
    rect->Place(anchor, size, position);
    return rect;
}

void Header(engine::Engine& e, WindowMission& window, ui::RectTransform& panel) {
    ui::RectTransform* header =
        Placed(e, panel.transform(), "Header", {0.5f, 1.0f}, kHeaderSize, {0.0f, kHeaderUp});
    header->gameObject().AddComponent<ui::Image>()->SetSprite("UI/PanelHeader");
    window.headerText = Label(e, header->transform(), "Title", "", kTitleFont, Color::White());

    // Anchored to the upper right corner, so both offsets are negative to bring the button 30 to
    // the left and 30 down, into the panel.
    ui::RectTransform* close = Placed(e, panel.transform(), "Close", {1.0f, 1.0f},
                                      {kCloseSize, kCloseSize}, {-kCloseInset, -kCloseInset});
    close->gameObject().AddComponent<ui::Image>()->SetSprite("UI/ButtonClose");
    auto* button = close->gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    // The window plays the click itself, and only when the click closes it.
    button->SetSilent(true);
    // The handler holds a reference to the window, not a copy. The button hangs below the window's
    // own object, so the two belong to one tree.
    button->onClick().Add([&window] { window.CloseClicked(); }, &window);
    window.closeButton = &close->gameObject();
}

// Builds the pictures of all nine kinds on the same spot, so they overlap until the window picks
// the pair to show. Slot k belongs to kind k + 1: the objects for kind 1 are named Splash1 and
// Icon1 and stored at index 0.
void KindPictures(engine::Engine& e, WindowMission& window, ui::RectTransform& panel) {
    ui::RectTransform* splashes = Placed(e, panel.transform(), "Splashes", kPictureAt, kSplashSize);
    ui::RectTransform* icons = Placed(e, panel.transform(), "Icons", kPictureAt, kIconSize);
    // The count comes from the icons, but the same index also reads the splashes, the colours and
    // the icon art, so a new kind needs an entry in each of them.
    for (size_t k = 0; k < window.icons.size(); ++k) {
        const std::string n = std::to_string(k + 1);
        ui::Image* splash = Picture(e, splashes->transform(), "Splash" + n, MissionArt::kSplash);
        // One splash picture serves all the kinds; the tint alone tells them apart.
        splash->SetColor(kSplashColours[k]);
        window.splashes[k] = &splash->gameObject();
        window.icons[k] =
            &Picture(e, icons->transform(), "Icon" + n, MissionArt::kKindIcons[k])->gameObject();
    }
}

void Timer(engine::Engine& e, WindowMission& window, ui::RectTransform& panel) {
    ui::RectTransform* timer = Placed(e, panel.transform(), "Timer", kTimerAt, kTimerSize);
    // The clock gets the left fifth of the timer, 0.2 × 380 = 76 wide, and the text the remaining
    // 304. Both split at 0.2, so change the two anchors together.
    Picture(e, timer->transform(), "Clock", MissionArt::kClock)
        ->rectTransform()
        ->SetAnchors({0.0f, 0.0f}, {0.2f, 1.0f});
    ui::RectTransform* time = Widget(e, timer->transform(), "Time");
    time->SetAnchors({0.2f, 0.0f}, {1.0f, 1.0f});
    // No extra size: the rectangle spans exactly the gap between its anchors.
    time->SetSizeDelta({});
    window.timer = Label(e, time->transform(), "Text", "", kTimerFont, kInk);
}

// Hangs everything that belongs to the bar on one area, so the marker, the presents and the
// numbers can be placed by shares of the bar's own width and follow if kProgressMin or
// kProgressMax changes.
void Progress(engine::Engine& e, WindowMission& window, ui::RectTransform& panel) {
    ui::RectTransform* area = Widget(e, panel.transform(), "Progress");
    area->SetAnchors(kProgressMin, kProgressMax);
    area->SetSizeDelta({});
    auto* back = area->gameObject().AddComponent<ui::Image>();
    back->SetSprite(MissionArt::kBarBackAcross);
    back->SetType(ui::Image::Type::Sliced);
    back->SetBorder({kBarBorder, kBarBorder, kBarBorder, kBarBorder});
    back->SetRaycastTarget(false);

    ui::RectTransform* fillRect = Widget(e, area->transform(), "Fill");
    fillRect->Stretch();
    // The offsets pull the fill in by 7 on each side, so the rim of the back picture stays visible
    // around it: 605.2 by 30.1 inside 619.2 by 44.1.
    fillRect->SetOffsets({kFillInset, kFillInset}, {-kFillInset, -kFillInset});
    auto* fill = fillRect->gameObject().AddComponent<ui::Image>();
    fill->SetSprite(MissionArt::kBarFillAcross);
    fill->SetType(ui::Image::Type::Filled);
    // Progress reveals part of the picture from side to side and leaves the rectangle's size
    // alone, so the art isn't squeezed at low values.
    fill->SetFillMethod(ui::Image::FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    window.progressBar = fill;

    ui::RectTransform* marker = Widget(e, area->transform(), "Marker");
    // Both horizontal anchors are 0, so the marker starts at the bar's left end, while the
    // vertical ones span its height. The size below then adds to that height: 44.1 + 2 × 10 =
    // 64.1.
    marker->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    marker->SetSizeDelta({kMarkerWidth, 2.0f * kMarkerOverhang});
    auto* markerPicture = marker->gameObject().AddComponent<ui::Image>();
    markerPicture->SetSprite(MissionArt::kMarkerAcross);
    markerPicture->SetRaycastTarget(false);
    window.indicator = marker;

    // Half the width plus a gap of 8 puts the middle of the box 63 left of the bar, so its right
    // edge stops 8 short of it. The bar starts 0.15 × 860 = 129 into the panel, which leaves the
    // box about 11 from the panel's edge.
    ui::RectTransform* value = Placed(e, area->transform(), "Value", {0.0f, 0.5f}, kValueSize,
                                      {-0.5f * kValueSize.x - 8.0f, 0.0f});
    window.actualValueText = Label(e, value->transform(), "Text", "", kValueFont, kInk);

    for (size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // All three presents start on top of each other at the bar's right end. Their rectangles
        // are handed to the window, since the places of the thresholds depend on the mission.
        ui::RectTransform* present = Placed(e, area->transform(), "Present" + n, {1.0f, 0.5f},
                                            kPresentSize, {0.0f, kPresentAbove});
        Picture(e, present->transform(), "Picture", MissionArt::kPresents[i]);
        // A child of the present, near its lower right corner, so it moves along with it.
        ui::RectTransform* check =
            Placed(e, present->transform(), "Check", {0.8f, 0.22f}, kCheckSize);
        auto* tick = check->gameObject().AddComponent<ui::Image>();
        tick->SetSprite(MissionArt::kCheckmark);
        tick->SetRaycastTarget(false);
        window.presents[i] = present;
        window.checkmarks[i] = &check->gameObject();

        // A child of the bar, not of the present: moving a present leaves its number behind, so
        // the two have to be moved alike.
        ui::RectTransform* number = Placed(e, area->transform(), "Number" + n, {1.0f, 0.5f},
                                           kNumberSize, {0.0f, kNumberBelow});
        Label(e, number->transform(), "Text", "", kNumberFont, kInk);
        // The window gets the rectangle, not the label; the text is reached through this object's
        // child.
        window.numbers[i] = number;
    }
}

// Each group: a present that says which threshold pays it, and its row of rewards.
void RewardGroups(engine::Engine& e, WindowMission& window, ui::RectTransform& panel) {
    for (size_t i = 0; i < 3; ++i) {
        ui::RectTransform* group = Widget(e, panel.transform(), "Rewards" + std::to_string(i + 1));
        const auto& corners = WindowMission::kRewardGroupRects[i];
        // The shares are taken of the panel, the group's parent. The first group is 0.6 × 860 =
        // 516 wide and about 61.6 high.
        group->SetAnchors(corners[0], corners[1]);
        group->SetSizeDelta({});
        // One group over both the present and the row, so they fade together.
        window.rewardsGroup[i] = group->gameObject().AddComponent<ui::CanvasGroup>();
        // Its middle lies 0.6 × 70 = 42 left of the group's edge, leaving 7 between the picture
        // and the row. It stands outside the group's rectangle but still fades with it as its
        // child.
        ui::RectTransform* present = Placed(e, group->transform(), "Present", {0.0f, 0.5f},
                                            kRowPresentSize, {-0.6f * kRowPresentSize.x, 0.0f});
        Picture(e, present->transform(), "Picture", MissionArt::kPresents[i]);
        // Left empty here; the reward icons, made from rewardIconTemplate, depend on the mission.
        ui::RectTransform* row = Widget(e, group->transform(), "Row");
        row->Stretch();
        window.rewardsContents[i] = &row->gameObject();
    }
}

// The button is centred 95 above the panel's lower edge and 130 high, so it covers heights 30 to
// 160. That crosses the places of the second and third reward groups, while the first starts at
// about 186; with this button showing, the groups have to share the first place.
void PlayButton(engine::Engine& e, WindowMission& window, ui::RectTransform& panel) {
    ui::RectTransform* play =
        Placed(e, panel.transform(), "Play", {0.5f, 0.0f}, kPlaySize, {0.0f, kPlayUp});
    play->gameObject().AddComponent<ui::Image>()->SetSprite("UI/ButtonGreen");
    play->gameObject().AddComponent<ui::Button>()->SetTransition(ui::Selectable::Transition::Scale);
    Label(e, play->transform(), "Label", "<b>" + Localized("Play") + "</b>", kPlayFont,
          Color::White());
    window.playButton = &play->gameObject();
}

}  // namespace

// Builds the whole window under `parent` and returns it switched off, with its display objects
// set. The opener sets fromMissionButton before switching it on, because the layout depends on it.
WindowMission* BuildWindow(engine::Engine& e, engine::Transform& parent) {
    RegisterTemplates(e);
    engine::Engine::BuildScope scope(e);
    // The window's object covers the screen without a picture, so the pointer goes through it
    // everywhere but on the panel.
    ui::RectTransform* root = Widget(e, parent, "WindowMission");
    root->Stretch();
    auto* window = root->gameObject().AddComponent<WindowMission>();
    ui::WindowClips::AddTo(root->gameObject());
    window->goWithAnimation = &root->gameObject();
    window->rewardIconTemplate = kRewardIconTemplate;
    // Copied in order, because the window looks a picture up by reward type − 1.
    window->rewardsSprites.assign(MissionArt::kRewardSprites.begin(),
                                  MissionArt::kRewardSprites.end());

    ui::RectTransform* panel = Placed(e, root->transform(), "Panel", {0.5f, 0.5f}, kPanelSize);
    auto* picture = panel->gameObject().AddComponent<ui::Image>();
    picture->SetSprite("UI/Panel");
    picture->SetType(ui::Image::Type::Sliced);
    picture->SetBorder({kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder});

    // Each helper hangs its part on the panel and stores its objects in the window; none relies on
    // what another one stored.
    KindPictures(e, *window, *panel);
    Timer(e, *window, *panel);
    Progress(e, *window, *panel);
    RewardGroups(e, *window, *panel);
    PlayButton(e, *window, *panel);
    Header(e, *window, *panel);
    root->gameObject().SetActive(false);
    return window;
}

}  // namespace MissionsLook
