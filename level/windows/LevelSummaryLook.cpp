/*
 * Builds the summary window's whole widget tree in code and wires it to WindowLevelSummary, which
 * gets pointers to the parts it has to fill, switch or animate. Build makes the root, area, panel
 * and header, and then the helpers Stars, Info, Mission and ContinueButton each fill one box of
 * the panel. Those four boxes also go into LevelSummaryLayout with their anchor tables, so a later
 * Apply can move them without rebuilding anything. Text that depends on the level starts empty,
 * and fixed words are localized once, while building.
 */
#include "level/windows/LevelSummaryLook.h"

#include <array>
#include <memory>

#include "app/LocalizationManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowClips.h"
#include "level/LevelSceneParts.h"
#include "level/ScaleClip.h"
#include "level/display/StarMissionTrail.h"
#include "level/windows/LevelSummaryLayout.h"
#include "level/windows/WindowLevelSummary.h"
#include "meta/missions/MissionIndicator.h"
#include "meta/missions/MissionsLook.h"

namespace LevelSummaryLook {

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using Anchors = LevelSummaryLayout::Anchors;
using LevelScene::Label;
using LevelScene::Widget;

constexpr const char* kStar = "Summary/star";
constexpr const char* kStarSocket = "Summary/star_socket";
constexpr const char* kRecordBadge = "Summary/record_badge";
constexpr const char* kRecordBadgeBig = "Summary/record_badge_big";

// The area's upper right corner on the screen; its lower left is the window's, by the screen's
// shape.
constexpr Vector2 kAreaMax{0.9f, 0.83f};
// The slice border on all four sides of the panel's picture.
constexpr float kPanelBorder = 48.0f;
constexpr Vector2 kHeaderSize{640.0f, 160.0f};
// Lifts the ribbon from the panel's top edge, where it is anchored.
constexpr float kHeaderRaise = 10.0f;
constexpr Vector2 kContinueSize{400.0f, 140.0f};
constexpr float kContinueRise = 120.0f;  // the button's middle above the panel's foot
constexpr float kCardBorder = 48.0f;
// The margin on every side of the card, so the indicator has 60 less than the card in width and in
// height.
constexpr float kCardInset = 30.0f;
constexpr engine::Color kCardColour{0.45f, 0.3f, 0.6f, 1.0f};
constexpr engine::Color kRecordInk{1.0f, 1.0f, 1.0f, 1.0f};

constexpr int kTitleFont = 56;
constexpr int kPointsFont = 100;
constexpr int kBestFont = 42;
constexpr int kOldFont = 40;
constexpr int kBadgeFont = 36;
constexpr int kButtonFont = 56;

// Each part's anchors in the panel: upright, upright with the mission, wide, wide with the
// mission.
constexpr std::array<Anchors, 4> kStarsAt = {{
    {{0.06f, 0.72f}, {0.94f, 0.95f}},
    {{0.06f, 0.72f}, {0.94f, 0.95f}},
    {{0.22f, 0.66f}, {0.78f, 0.96f}},
    {{0.03f, 0.66f}, {0.65f, 0.96f}},
}};
// With the mission on an upright screen this part ends at 0.56, exactly where the mission's part
// begins; on a wide one it ends at 0.62, short of the mission's 0.67. Change these together with
// kMissionAt or the two will overlap.
constexpr std::array<Anchors, 4> kInfoAt = {{
    {{0.08f, 0.22f}, {0.92f, 0.7f}},
    {{0.02f, 0.22f}, {0.56f, 0.7f}},
    {{0.25f, 0.24f}, {0.75f, 0.66f}},
    {{0.06f, 0.24f}, {0.62f, 0.66f}},
}};
// Both entries of a screen shape are equal: the mission's part has the same place whether or not a
// mission runs, and the other parts move around it.
constexpr std::array<Anchors, 4> kMissionAt = {{
    {{0.56f, 0.16f}, {0.97f, 0.7f}},
    {{0.56f, 0.16f}, {0.97f, 0.7f}},
    {{0.67f, 0.04f}, {0.97f, 0.96f}},
    {{0.67f, 0.04f}, {0.97f, 0.96f}},
}};
// Each pair is a single point, so the button keeps its fixed size on any panel. In the last entry
// 0.34 is the middle of the stars (0.03 to 0.65) and of the info (0.06 to 0.62), which keeps the
// button centred under them.
constexpr std::array<Anchors, 4> kContinueAt = {{
    {{0.5f, 0.0f}, {0.5f, 0.0f}},
    {{0.5f, 0.0f}, {0.5f, 0.0f}},
    {{0.5f, 0.0f}, {0.5f, 0.0f}},
    {{0.34f, 0.0f}, {0.34f, 0.0f}},
}};

// Where the three big stars stand in their row (the middle one a little higher), and the
// small ones in theirs.
constexpr std::array<Anchors, 3> kStarSlots = {{
    {{0.02f, 0.04f}, {0.34f, 0.8f}},
    {{0.34f, 0.2f}, {0.66f, 0.96f}},
    {{0.66f, 0.04f}, {0.98f, 0.8f}},
}};
// Thirds of the row with no gaps; the rounded edges 0.333 and 0.667 are shared by neighbours.
constexpr std::array<Anchors, 3> kBestStarSlots = {{
    {{0.0f, 0.0f}, {0.333f, 1.0f}},
    {{0.333f, 0.0f}, {0.667f, 1.0f}},
    {{0.667f, 0.0f}, {1.0f, 1.0f}},
}};

// Shares of the info part.
constexpr Anchors kPointsIn{{0.0f, 0.7f}, {1.0f, 1.0f}};
constexpr Anchors kBestScoreIn{{0.0f, 0.45f}, {1.0f, 0.67f}};
constexpr Anchors kBestStarsIn{{0.28f, 0.16f}, {0.72f, 0.44f}};
// The badges and the old score share space with the best score and the best stars: this one spans
// 0.36 to 0.64, across the score's 0.45 to 0.67 and the stars' 0.16 to 0.44. The big badge covers
// everything below the points. Parts that overlap here would be drawn over each other if shown
// together.
constexpr Anchors kBadgeIn{{0.0f, 0.36f}, {1.0f, 0.64f}};
constexpr Anchors kOldScoreIn{{0.0f, 0.08f}, {1.0f, 0.3f}};
constexpr Anchors kBigBadgeIn{{0.1f, 0.0f}, {0.9f, 0.68f}};
// The record's banner, in reference pixels, and its words in it; across the big badge's disc.
constexpr Vector2 kBannerSize{360.0f, 104.0f};
constexpr Anchors kBannerWordsIn{{0.12f, 0.1f}, {0.88f, 0.9f}};
constexpr Vector2 kBigBannerAt{0.5f, 0.62f};

// Falls back to the given English text when no LocalizationManager exists, so the window can also
// be built in a scene without one.
std::string Localized(const std::string& text) {
    const LocalizationManager* texts = LocalizationManager::instance();
    return texts != nullptr ? texts->LocalizeString(text) : text;
}

// With a zero size delta the rectangle is exactly the anchored share of its parent and follows the
// parent's size. For example {0.08, 0.22} to {0.92, 0.7} gives 84% of the width and 48% of the
// height.
ui::RectTransform* Box(engine::Engine& e, engine::Transform& parent, const std::string& name,
                       const Anchors& at) {
    ui::RectTransform* rect = Widget(e, parent, name);
    rect->SetAnchors(at.min, at.max);
    rect->SetSizeDelta({});
    return rect;
}

// A picture covering `rect`, keeping its shape; the pointer goes through it.
ui::Image* PictureOn(ui::RectTransform& rect, const std::string& sprite) {
    auto* picture = rect.gameObject().AddComponent<ui::Image>();
    picture->SetSprite(sprite);
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    return picture;
}

// The border keeps the corners unstretched at any size. Unlike PictureOn it leaves the raycast
// setting as the image has it. The picture is returned so that a caller can tint it, as Mission
// does.
ui::Image* Sliced(ui::RectTransform& rect, const std::string& sprite, float border) {
    auto* picture = rect.gameObject().AddComponent<ui::Image>();
    picture->SetSprite(sprite);
    picture->SetType(ui::Image::Type::Sliced);
    picture->SetBorder({border, border, border, border});
    return picture;
}

// Built on the first call and then shared by all three stars, which is why it is handed out as
// const. Each key is a time and a value: the scale shoots up to 1.3 at 0.2 s, dips to 0.9, rises
// to 1.05 and rests at 1 at 0.5 s, while the star turns from -45 degrees to upright in the first
// 0.3 s.
std::shared_ptr<const engine::AnimationClip> StarAppear() {
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        auto made =
            ScaleClip(kStarAppearClip, 0.5f,
                      {{0.0f, 0.0f}, {0.2f, 1.3f}, {0.32f, 0.9f}, {0.42f, 1.05f}, {0.5f, 1.0f}});
        made->AddTrack(engine::AnimatedProperty::Rotation, {{0.0f, -45.0f}, {0.3f, 0.0f}});
        return made;
    }();
    return clip;
}

// The builder registered under kStarTrailTemplate. The star's picture sits on the root itself, and
// the trail component gets a pointer to it.
engine::GameObject* StarTrail(engine::Engine& e) {
    engine::Engine::BuildScope scope(e);
    engine::GameObject* root = e.CreateObject("StarMissionTrail");
    auto* rect = root->AddComponent<ui::RectTransform>();
    rect->Place({0.5f, 0.5f}, {1.0f, 1.0f});
    auto* trail = root->AddComponent<StarMissionTrail>();
    trail->picture = PictureOn(*rect, kStar);
    return root;
}

// Pairs a built rectangle with its table; the table's order must match the index
// LevelSummaryLayout::Apply computes.
LevelSummaryLayout::Part Part(ui::RectTransform& rect, const std::array<Anchors, 4>& anchors) {
    return {&rect, anchors};
}

// Each star is a child of its socket and fills it, so the two stay aligned when the row is
// resized. The window gets the star and its animation under the same index, left to right.
void Stars(engine::Engine& e, WindowLevelSummary& window, ui::RectTransform& row) {
    for (size_t i = 0; i < kStarSlots.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        ui::RectTransform* slot = Box(e, row.transform(), "Slot" + n, kStarSlots[i]);
        PictureOn(*slot, kStarSocket);
        ui::RectTransform* star = Box(e, slot->transform(), "Star" + n, {{0, 0}, {1, 1}});
        PictureOn(*star, kStar);
        auto* appear = star->gameObject().AddComponent<engine::Animation>();
        appear->AddClip(StarAppear());
        window.star[i] = &star->gameObject();
        window.starAnimation[i] = appear;
        // Only the star is switched off, not its slot, so the empty socket stays visible until the
        // star is turned on.
        star->gameObject().SetActive(false);
    }
}

// The green banner with the record's words on it, `at` its middle in `parent`.
void RecordBanner(engine::Engine& e, engine::Transform& parent, Vector2 at) {
    ui::RectTransform* banner = Widget(e, parent, "Banner");
    banner->Place(at, kBannerSize);
    PictureOn(*banner, kRecordBadge);
    ui::RectTransform* words = Box(e, banner->transform(), "Words", kBannerWordsIn);
    // The bold tags go around the translated words, not into the lookup, so the text key stays
    // plain.
    Label(e, words->transform(), "Text", "<b>" + Localized("New record!") + "</b>", kBadgeFont,
          kRecordInk);
}

// The labels are created empty for the window to fill. The badges and the small best stars are
// left switched on, unlike the big stars, so what is visible depends on the window setting them
// before it is shown.
void Info(engine::Engine& e, WindowLevelSummary& window, ui::RectTransform& info) {
    ui::RectTransform* points = Box(e, info.transform(), "Points", kPointsIn);
    window.points = Label(e, points->transform(), "Text", "", kPointsFont, LevelScene::kInk);
    ui::RectTransform* big = Box(e, info.transform(), "NewHighscoreBig", kBigBadgeIn);
    PictureOn(*big, kRecordBadgeBig);
    RecordBanner(e, big->transform(), kBigBannerAt);
    window.newHighscoreBig = &big->gameObject();

    ui::RectTransform* best = Box(e, info.transform(), "BestScore", kBestScoreIn);
    window.bestScore = Label(e, best->transform(), "Text", "", kBestFont, LevelScene::kInk);
    ui::RectTransform* stars = Box(e, info.transform(), "BestStars", kBestStarsIn);
    window.bestStarsContainer = &stars->gameObject();
    for (size_t i = 0; i < kBestStarSlots.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        ui::RectTransform* slot = Box(e, stars->transform(), "Slot" + n, kBestStarSlots[i]);
        PictureOn(*slot, kStarSocket);
        ui::RectTransform* star = Box(e, slot->transform(), "Star" + n, {{0, 0}, {1, 1}});
        PictureOn(*star, kStar);
        window.bestStars[i] = &star->gameObject();
    }

    ui::RectTransform* badge = Box(e, info.transform(), "NewHighscore", kBadgeIn);
    // The banner has a fixed size, so it is centred in the badge's band rather than stretched over
    // its full width.
    RecordBanner(e, badge->transform(), {0.5f, 0.5f});
    window.newHighscore = &badge->gameObject();
    ui::RectTransform* old = Box(e, info.transform(), "OldScore", kOldScoreIn);
    window.lastBestScore = Label(e, old->transform(), "Text", "", kOldFont, LevelScene::kInk);
}

void Mission(engine::Engine& e, WindowLevelSummary& window, ui::RectTransform& box) {
    ui::RectTransform* card = Widget(e, box.transform(), "Card");
    card->Stretch();
    Sliced(*card, "UI/Panel", kCardBorder)->SetColor(kCardColour);
    ui::RectTransform* inset = Widget(e, card->transform(), "Inset");
    inset->Stretch();
    // The upper right offset is negative because both offsets are measured from the parent's own
    // corners, and inward there means down and left.
    inset->SetOffsets({kCardInset, kCardInset}, {-kCardInset, -kCardInset});
    MissionIndicator* indicator = MissionsLook::BuildIndicator(e, inset->transform());
    // The window gets the whole box, so switching it off hides the card along with the indicator.
    window.missionIndicator = &box.gameObject();
    window.missionIndicatorScript = indicator;
    // The stars end on the mission kind's icon.
    if (engine::GameObject* icons = indicator->gameObject().FindChild("Icons")) {
        window.missionIndicatorTargetAnchor = icons->GetComponent<ui::RectTransform>();
    }
}

ui::RectTransform* ContinueButton(engine::Engine& e, WindowLevelSummary& window,
                                  ui::RectTransform& panel) {
    ui::RectTransform* rect = Widget(e, panel.transform(), "Continue");
    // The middle stands 120 above the foot and the button is 140 high, so it reaches from 50 to
    // 190. The layout later changes only the anchors, through SetAnchors.
    rect->Place({0.5f, 0.0f}, kContinueSize, {0.0f, kContinueRise});
    rect->gameObject().AddComponent<ui::Image>()->SetSprite("UI/ButtonGreen");
    Label(e, rect->transform(), "Label", "<b>" + Localized("Continue") + "</b>", kButtonFont,
          engine::Color::White());
    auto* button = rect->gameObject().AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::Scale);
    // The window clicks for the presses it takes; an ignored press is silent.
    button->SetSilent(true);
    // The handler holds the window by reference and must not run once the window is gone; the
    // button sits under the window's own object.
    button->onClick().Add([&window] { window.ContinueClicked(); }, &window);
    return rect;
}

}  // namespace

void RegisterTemplates(engine::Engine& engine) {
    if (!engine.templates().Has(kStarTrailTemplate)) {
        engine.templates().Register(kStarTrailTemplate, StarTrail);
    }
}

engine::GameObject* Build(engine::Engine& e, engine::Transform& parent) {
    // Done first, so the template name given to the window below is already registered.
    RegisterTemplates(e);
    engine::Engine::BuildScope scope(e);
    // The window's object covers the screen without a picture, so the pointer goes through it
    // to the overlay's dimming everywhere but on the panel.
    ui::RectTransform* root = Widget(e, parent, "WindowLevelSummary");
    root->Stretch();
    engine::GameObject& object = root->gameObject();
    auto* window = object.AddComponent<WindowLevelSummary>();
    window->selfAnimation = &ui::WindowClips::AddTo(object);
    window->goWithAnimation = &object;
    window->starMissionTrailTemplate = kStarTrailTemplate;
    auto* layout = object.AddComponent<LevelSummaryLayout>();
    window->layout = layout;

    ui::RectTransform* area = Widget(e, root->transform(), "Area");
    // The upright corner is only the starting value; the window keeps a pointer to the area to
    // change it.
    area->SetAnchors(WindowLevelSummary::kAreaAnchorPortrait, kAreaMax);
    area->SetSizeDelta({});
    window->area = area;
    ui::RectTransform* panel = Widget(e, area->transform(), "Panel");
    panel->Stretch();
    Sliced(*panel, "UI/Panel", kPanelBorder);

    ui::RectTransform* header = Widget(e, panel->transform(), "Header");
    header->Place({0.5f, 1.0f}, kHeaderSize, {0.0f, kHeaderRaise});
    header->gameObject().AddComponent<ui::Image>()->SetSprite("UI/PanelHeader");
    window->headerText =
        Label(e, header->transform(), "Title", "", kTitleFont, engine::Color::White());

    // The boxes start with entry 0, upright without a mission. Build never calls Apply, so these
    // anchors hold until someone does.
    ui::RectTransform* stars = Box(e, panel->transform(), "Stars", kStarsAt[0]);
    Stars(e, *window, *stars);
    ui::RectTransform* info = Box(e, panel->transform(), "Info", kInfoAt[0]);
    Info(e, *window, *info);
    ui::RectTransform* mission = Box(e, panel->transform(), "Mission", kMissionAt[0]);
    Mission(e, *window, *mission);
    ui::RectTransform* button = ContinueButton(e, *window, *panel);

    // Filled last because it needs all four rectangles, each paired with the same table its box
    // was built from.
    layout->parts = {Part(*stars, kStarsAt), Part(*info, kInfoAt), Part(*mission, kMissionAt),
                     Part(*button, kContinueAt)};
    object.SetActive(false);
    return &object;
}

}  // namespace LevelSummaryLook
