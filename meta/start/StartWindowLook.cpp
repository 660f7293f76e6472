/*
 * Builds the object trees of three start windows and returns each one switched off, with the
 * window component's fields pointing at the pieces that change later. The map window and the level
 * scene window share BuildBoosterWindow; the older window puts together a smaller set from the
 * same helpers. A build goes from the window object to the friends strips, then the nested frame,
 * then the pieces on the panel. Siblings are created from back to front, so moving a call can
 * change what covers what. The animation clips are made once and shared between windows.
 */
#include "meta/start/StartWindowLook.h"

#include <array>
#include <string>
#include <utility>

#include "common/Constans.h"
#include "common/Enums.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowClips.h"
#include "level/tutorial/GuidePictures.h"
#include "meta/missions/MissionsLook.h"
#include "meta/start/ObjectiveUI.h"
#include "meta/start/ScaleToFitParent.h"
#include "meta/start/WindowPieces.h"
#include "meta/start/WindowStartLevel.h"
#include "meta/start/WindowStartLevelNew.h"
#include "meta/start/WindowStartLevelNewCG.h"

namespace StartWindowLook {

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using WindowPieces::Label;
using WindowPieces::Picture;
using WindowPieces::Widget;

// Where things stand on the panel, from its top edge down, in reference pixels.
constexpr float kPanelTop = 40.0f;  // the ribbon stands over the panel's edge
// Each of these is the middle of a row, and the rows are packed closely. The best score is 60 high
// and ends at -328, while the 64 high difficulty bar starts at -330, so a row that grows or moves
// needs its neighbours moved too.
constexpr float kStarsY = -185.0f;
constexpr float kBestScoreY = -298.0f;
constexpr float kDifficultyY = -362.0f;
constexpr float kObjectivesY = -515.0f;
constexpr float kManaY = -668.0f;
constexpr float kBoostersY = -820.0f;
constexpr float kPriceBelow = -112.0f;  // from a booster's middle
// The lowest piece: 140 high, it ends 1132 below the panel's top, which is 1172 below the design's
// top. The design's height has to stay above that for the button to lie on the panel.
constexpr float kPlayY = -1062.0f;

constexpr Vector2 kSlotSize{210.0f, 210.0f};
// Slots 210 wide at this step leave 30 between them, and a row of three is 690 wide.
constexpr float kSlotStep = 240.0f;
constexpr float kBoosterStep = 270.0f;
constexpr float kSocketSize = 170.0f;
constexpr Vector2 kPricePillSize{196.0f, 68.0f};
constexpr Vector2 kPlaySize{440.0f, 140.0f};
// The guide leans on the panel's upper left corner, beside the ribbon.
constexpr Vector2 kGuideSize{300.0f, 300.0f};
// The mission indicator's slot, its middle from the panel's right edge, and the size the
// indicator is laid out for.
constexpr Vector2 kMissionSlotSize{230.0f, 430.0f};
// Measured from the middle of the design's right edge. A slot 230 wide with its middle 40 inside
// the edge reaches 155 inwards and stands out by 75.
constexpr Vector2 kMissionSlotAt{-40.0f, 40.0f};
constexpr float kMissionCardBorder = 40.0f;
constexpr float kMissionCardInset = 22.0f;
constexpr engine::Color kMissionCardColour{0.45f, 0.3f, 0.6f, 1.0f};
constexpr Vector2 kIndicatorDesignSize{420.0f, 760.0f};
constexpr Vector2 kGuideCentre{115.0f, -130.0f};  // from the design's upper left corner

const engine::Color kGrey{0.42f, 0.42f, 0.45f, 1.0f};
const engine::Color kLockedIcon{0.55f, 0.55f, 0.6f, 0.7f};

constexpr std::array<const char*, 3> kBoosterIcons = {"Start/booster_moves", "Start/booster_liners",
                                                      "Start/booster_bombs"};

// The hint's glow breathes behind the booster it points out.
std::shared_ptr<const engine::AnimationClip> HintGlow() {
    // Made on the first call and then shared, so the clip must hold nothing that belongs to one
    // booster or one window.
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("boosterHint", 1.2f, true);
        for (const auto axis :
             {engine::AnimatedProperty::ScaleX, engine::AnimatedProperty::ScaleY}) {
            // The first and last keys are equal, so one breath runs into the next without a jump.
            made->AddTrack(axis, {{0.0f, 0.92f}, {0.6f, 1.08f}, {1.2f, 0.92f}});
        }
        return made;
    }();
    return clip;
}

// The window's object: the screen, without a picture, so that the pointer goes through it to
// the overlay's dimming everywhere but on the panel.
template <class W>
W& WindowObject(engine::Engine& engine, engine::Transform& parent, const std::string& name) {
    ui::RectTransform* root = WindowPieces::Stretched(engine, parent, name);
    engine::GameObject& object = root->gameObject();
    // The component lives on the root object itself. The button handlers below keep a reference to
    // it, so the buttons must not be clicked after the window component has gone.
    W& window = *object.AddComponent<W>();
    window.panelAnimation = &ui::WindowClips::AddTo(object);
    return window;
}

// The layout area and in it the panel at its design size, fitted to it.
struct Frame {
    ui::RectTransform* area = nullptr;
    ui::RectTransform* inner = nullptr;
    ui::RectTransform* design = nullptr;
    ui::RectTransform* panel = nullptr;
};

// Nests four rectangles: the area is a share of the screen, inner fills the area, the design has a
// fixed size and is scaled, and the panel fills the design. ScaleToFitParent measures its direct
// parent, so the design has to stay a direct child of inner; a change to inner's size then
// rescales the whole panel.
Frame BuildFrame(engine::Engine& engine, engine::Transform& root) {
    Frame frame;
    frame.area = WindowPieces::Stretched(engine, root, "Area");
    frame.area->SetAnchors({0.05f, 0.15f}, {0.95f, kAreaTop});
    frame.inner = WindowPieces::Stretched(engine, frame.area->transform(), "Inner");
    frame.design = Widget(engine, frame.inner->transform(), "Design", {0.5f, 0.5f}, kDesignSize);
    // The size is set after the component is added. A fit made before that would use the
    // component's default of 1000 by 1000, and the next late update corrects it.
    frame.design->gameObject().AddComponent<ScaleToFitParent>()->designSize = kDesignSize;
    frame.panel = WindowPieces::Stretched(engine, frame.design->transform(), "Panel");
    // Lowers only the panel's top edge. Pieces placed on the panel count from this lowered edge,
    // those placed on the design from the full height: the stars at -185 are 225 below the
    // design's top.
    frame.panel->SetOffsets({0.0f, 0.0f}, {0.0f, -kPanelTop});
    WindowPieces::PanelPicture(*frame.panel);
    return frame;
}

// The three stars earned, the middle one higher and larger, each over its empty socket.
template <class W>
void Stars(engine::Engine& engine, ui::RectTransform& panel, W& window) {
    for (int i = 0; i < 3; ++i) {
        const bool middle = i == 1;
        const float size = middle ? 170.0f : 140.0f;
        // The stars stand at -175, 0 and 175 across. The middle one is raised by 25 to -160 and is
        // 170 wide instead of 140.
        const Vector2 at{static_cast<float>(i - 1) * 175.0f, kStarsY + (middle ? 25.0f : 0.0f)};
        Picture(engine, panel.transform(), "StarSocket" + std::to_string(i + 1), "Level/star_empty",
                {size, size}, at, {0.5f, 1.0f});
        // Only the full star is handed to the window; the socket stays visible when its star is
        // switched off. The star is 12 percent larger than the socket, 156.8 over 140, so that it
        // covers the socket's rim.
        window.fullStars[static_cast<size_t>(i)] =
            &Picture(engine, panel.transform(), "Star" + std::to_string(i + 1), "Level/star",
                     {size * 1.12f, size * 1.12f}, at, {0.5f, 1.0f})
                 ->gameObject();
    }
}

ui::Text* BestScore(engine::Engine& engine, ui::RectTransform& panel) {
    // Label takes no position or size of its own, so this holder gives the text its place. The
    // same pattern is used for the other texts on the panel.
    ui::RectTransform* line = Widget(engine, panel.transform(), "BestScore", {0.5f, 1.0f},
                                     {800.0f, 60.0f}, {0.0f, kBestScoreY});
    return Label(engine, line->transform(), "Text", "", 46, WindowPieces::kInk);
}

// One objective slot: its plate, an icon per objective kind and the two counters.
ObjectiveUI* ObjectiveSlot(engine::Engine& engine, engine::Transform& parent, int index,
                           Vector2 at) {
    ui::RectTransform* slot = Widget(engine, parent, "Objective" + std::to_string(index + 1),
                                     {0.5f, 1.0f}, kSlotSize, at);
    auto* objective = slot->gameObject().AddComponent<ObjectiveUI>();
    Picture(engine, slot->transform(), "Plate", "Level/objective_slot", {190.0f, 190.0f});
    // Ties a field of ObjectiveUI to the object's name and sprite through a pointer to member, so
    // one loop can create the icon and store it in the right field. A new plain icon needs a row
    // here and a larger array size.
    struct Icon {
        engine::Ref<engine::GameObject> ObjectiveUI::*field;
        const char* name;
        const char* sprite;
    };
    // The level's own objective pictures.
    static constexpr std::array<Icon, 17> kIcons = {{
        {&ObjectiveUI::iconYellow, "IconYellow", "Board/Chips/yellow"},
        {&ObjectiveUI::iconOrange, "IconOrange", "Board/Chips/orange"},
        {&ObjectiveUI::iconRed, "IconRed", "Board/Chips/red"},
        {&ObjectiveUI::iconVoilet, "IconVoilet", "Board/Chips/voilet"},
        {&ObjectiveUI::iconBlue, "IconBlue", "Board/Chips/blue"},
        {&ObjectiveUI::iconGreen, "IconGreen", "Board/Chips/green"},
        {&ObjectiveUI::iconBlack, "IconHedgehog", "Board/Chips/hedgehog"},
        {&ObjectiveUI::iconFlowers, "IconFlowers", "Board/Chips/bush1"},
        {&ObjectiveUI::iconPoints, "IconPoints", "Level/points"},
        {&ObjectiveUI::iconGoldTiles, "IconGoldTiles", "Level/gold_tiles"},
        {&ObjectiveUI::iconMushrooms, "IconMushrooms", "Level/mushrooms"},
        {&ObjectiveUI::iconIvy, "IconIvy", "Board/Layers/ivy"},
        {&ObjectiveUI::iconGreenTiles, "IconGreenTiles", "Level/green_tiles"},
        {&ObjectiveUI::iconCage, "IconCage", "Level/cage"},
        {&ObjectiveUI::iconIce, "IconIce", "Level/ice"},
        {&ObjectiveUI::iconJelly, "IconJelly", "Level/jelly"},
        {&ObjectiveUI::iconFruits, "IconFruits", "Board/Chips/fruit"},
    }};
    constexpr Vector2 kIconSize{118.0f, 118.0f};
    constexpr Vector2 kIconAt{0.0f, 22.0f};
    for (const Icon& icon : kIcons) {
        ui::Image* picture =
            Picture(engine, slot->transform(), icon.name, icon.sprite, kIconSize, kIconAt);
        // The icons lie on top of each other at one spot, so they start hidden and Prepare
        // switches on the one it needs.
        picture->gameObject().SetActive(false);
        objective->*icon.field = &picture->gameObject();
    }
    // The monster icon is the monster's own picture, a shadow beast until the level gives one.
    ui::RectTransform* monster =
        Widget(engine, slot->transform(), "IconMonster", {0.5f, 0.5f}, kIconSize, kIconAt);
    // The monster takes two objects: the outer one is what Prepare shows or hides, the inner
    // picture is what gets the level's sprite. Prepare changes the sprite only for a monster kind
    // above 0, so this first picture can remain in view.
    objective->monsterImage =
        Picture(engine, monster->transform(), "Picture", "Level/monster", kIconSize);
    monster->gameObject().SetActive(false);
    objective->iconMonster = &monster->gameObject();

    // Makes a hidden counter and returns its text. Both counters share one place at the slot's
    // lower edge, which works because Prepare shows only one of them at a time.
    const auto counter = [&](const std::string& name, int size) {
        ui::RectTransform* rect =
            Widget(engine, slot->transform(), name, {0.5f, 0.0f}, {200.0f, 60.0f}, {0.0f, 42.0f});
        ui::Text* text = Label(engine, rect->transform(), "Text", "", size, WindowPieces::kInk);
        rect->gameObject().SetActive(false);
        return text;
    };
    objective->counterNormalText = counter("CounterNormal", 50);
    // Finds the counter's holder as the direct parent of its text. If Label ever put another
    // object between the two, Prepare would switch that one on and the holder would stay hidden.
    objective->counterNormal = &objective->counterNormalText->transform().parent()->gameObject();
    objective->counterPointsText = counter("CounterPoints", 40);
    objective->counterPoints = &objective->counterPointsText->transform().parent()->gameObject();
    return objective;
}

// Three in a row fill slots 0..2, two the middle pair 3 and 4, one slot 5 in the middle.
template <class W>
void Objectives(engine::Engine& engine, ui::RectTransform& panel, W& window) {
    // Gives -240, 0, 240, then -120, 120, then 0. The order is tied to ObjectiveUI::PrepareSlots,
    // which starts at slot 0 for three objectives, 3 for two and 5 for one; a change on one side
    // needs the same change on the other.
    constexpr std::array<float, W::kObjectiveSlots> kX = {
        -kSlotStep, 0.0f, kSlotStep, -kSlotStep / 2.0f, kSlotStep / 2.0f, 0.0f};
    for (size_t i = 0; i < kX.size(); ++i) {
        window.objectives[i] =
            ObjectiveSlot(engine, panel.transform(), static_cast<int>(i), {kX[i], kObjectivesY});
        window.objectives[i]->gameObject().SetActive(false);
    }
}

void Difficulty(engine::Engine& engine, ui::RectTransform& panel, WindowStartLevelBase& window) {
    ui::RectTransform* holder = Widget(engine, panel.transform(), "Difficulty", {0.5f, 1.0f},
                                       {380.0f, 64.0f}, {0.0f, kDifficultyY});
    // Returns the bar and its caption as two objects. The caption is a sibling of the bar and not
    // its child, so hiding a bar leaves its caption on and the window has to switch both.
    const auto bar = [&](const std::string& name, const std::string& sprite,
                         const std::string& caption) {
        ui::RectTransform* rect = WindowPieces::Stretched(engine, holder->transform(), name);
        auto* picture = rect->gameObject().AddComponent<ui::Image>();
        picture->SetSprite(sprite);
        picture->SetRaycastTarget(false);
        ui::Text* text = Label(engine, holder->transform(), name + "Caption",
                               "<b>" + caption + "</b>", 40, WindowPieces::kCream);
        return std::pair{&rect->gameObject(), &text->gameObject()};
    };
    // Both pairs fill the same holder and are left switched on here; which pair shows is for the
    // window to decide.
    const auto [blue, easy] = bar("BarBlue", "Start/difficulty_easy", "Easy");
    const auto [red, hard] = bar("BarRed", "Start/difficulty_hard", "Hard");
    window.difficultyBarBlue = blue;
    window.easyCaption = easy;
    window.difficultyBarRed = red;
    window.hardCaption = hard;
}

// The player's mana as the picks leave it: the potion and the number on a pill.
ui::Text* Mana(engine::Engine& engine, ui::RectTransform& panel) {
    ui::RectTransform* pill =
        Widget(engine, panel.transform(), "Mana", {0.5f, 1.0f}, {280.0f, 72.0f}, {0.0f, kManaY});
    auto* back = pill->gameObject().AddComponent<ui::Image>();
    back->SetSprite("Start/price_pill");
    back->SetRaycastTarget(false);
    // Anchored to the pill's left end and larger than the pill on purpose of the layout: the icon
    // stands out 22 to the left, 10 above and 2 below.
    Picture(engine, pill->transform(), "Icon", "UI/IconMana", {84.0f, 84.0f}, {20.0f, 4.0f},
            {0.0f, 0.5f});
    // Shifted right to clear the potion. From the pill's middle the icon ends at -78 and this box
    // starts at -62, which leaves 16 between them.
    ui::RectTransform* number =
        Widget(engine, pill->transform(), "Number", {0.5f, 0.5f}, {180.0f, 72.0f}, {28.0f, 2.0f});
    ui::Text* text = Label(engine, number->transform(), "Text", "0", 50, WindowPieces::kCream);
    return text;
}

// A price on its pill: the potion and the number.
ui::Text* Price(engine::Engine& engine, engine::Transform& pill, engine::Color colour) {
    // On a pill 196 wide the icon ends 42 left of the middle and the number's box starts 40 left
    // of it. A larger icon or a wider box would make them overlap.
    Picture(engine, pill, "Icon", "UI/IconMana", {64.0f, 64.0f}, {24.0f, 2.0f}, {0.0f, 0.5f});
    ui::RectTransform* number =
        Widget(engine, pill, "Number", {0.5f, 0.5f}, {120.0f, 68.0f}, {20.0f, 2.0f});
    return Label(engine, number->transform(), "Text", "", 44, colour);
}

// Builds one booster with its alternative looks on top of each other and stores them in the
// window's view. It starts in the plain look: button and price counter on; lock, tick, greyed
// price and hint off. The `hint` pointer receives the glow object, and null means that no glow is
// made.
void Booster(engine::Engine& engine, ui::RectTransform& panel, WindowStartLevelBase& window, int i,
             engine::GameObject** hint) {
    const auto at = static_cast<size_t>(i);
    ui::RectTransform* holder =
        Widget(engine, panel.transform(), "Booster" + std::to_string(i + 1), {0.5f, 1.0f},
               {kSocketSize, kSocketSize}, {static_cast<float>(i - 1) * kBoosterStep, kBoostersY});
    // A reference, so the assignments below go straight into the window's own entry for this
    // booster.
    WindowStartLevelBase::BoosterView& view = window.boosters[at];

    // Behind the button, so that it glows around it.
    if (hint != nullptr) {
        ui::Image* glow =
            Picture(engine, holder->transform(), "Hint", "Start/booster_hint", {240.0f, 240.0f});
        auto* breathe = glow->gameObject().AddComponent<engine::Animation>();
        breathe->AddClip(HintGlow());
        // Nothing here starts the clip by hand, so the glow depends on this setting to breathe.
        breathe->SetPlayAutomatically(true);
        glow->gameObject().SetActive(false);
        *hint = &glow->gameObject();
    }

    // The index is captured by value because this call has ended long before a click comes; the
    // window is captured by reference. BoosterClicked receives 0, 1 or 2 from left to right.
    ui::Button* button = WindowPieces::ButtonOf(
        engine, holder->transform(), "Button", "Start/booster_socket", {kSocketSize, kSocketSize},
        {}, [&window, i] { window.BoosterClicked(i); }, &window);
    Picture(engine, button->transform(), "Icon", kBoosterIcons[at], {132.0f, 132.0f});
    view.button = &button->gameObject();

    // The lock is a complete second look with its own socket and a dimmed icon, created after the
    // button so that it covers it. Switching this one object therefore changes the whole look.
    ui::RectTransform* lock = WindowPieces::Stretched(engine, holder->transform(), "Lock");
    Picture(engine, lock->transform(), "Socket", "Start/booster_socket",
            {kSocketSize, kSocketSize});
    Picture(engine, lock->transform(), "Icon", kBoosterIcons[at], {132.0f, 132.0f})
        ->SetColor(kLockedIcon);
    Picture(engine, lock->transform(), "Padlock", "Start/booster_lock", {120.0f, 120.0f},
            {0.0f, -6.0f});
    lock->gameObject().SetActive(false);
    view.lock = &lock->gameObject();

    const auto pill = [&](const std::string& name, const std::string& sprite,
                          engine::Color colour) {
        // Both pills stand at the same place, so they are meant to show one at a time. A pill 68
        // high with its middle 112 below the booster's starts at -78, and the socket ends at -85,
        // so the pill overlaps it by 7.
        ui::RectTransform* rect = Widget(engine, holder->transform(), name, {0.5f, 0.5f},
                                         kPricePillSize, {0.0f, kPriceBelow});
        auto* back = rect->gameObject().AddComponent<ui::Image>();
        back->SetSprite(sprite);
        back->SetRaycastTarget(false);
        return std::pair{rect, Price(engine, rect->transform(), colour)};
    };
    const auto [counter, price] = pill("PriceCounter", "Start/price_pill", WindowPieces::kCream);
    view.priceCounter = &counter->gameObject();
    // The price's number gives way to the tick while the booster is picked.
    view.priceLabel = price;
    view.tick =
        &Picture(engine, counter->transform(), "Tick", "Level/tick", {70.0f, 70.0f}, {24.0f, 2.0f})
             ->gameObject();
    view.tick->SetActive(false);
    const auto [greyed, greyPrice] = pill("PriceCounterGreyed", "Start/price_pill_grey", kGrey);
    view.priceCounterGreyed = &greyed->gameObject();
    view.priceLabelGreyed = greyPrice;
    greyed->gameObject().SetActive(false);
}

template <class W>
ui::Button* PlayButton(engine::Engine& engine, ui::RectTransform& panel, W& window) {
    ui::Button* play = WindowPieces::ButtonOf(
        engine, panel.transform(), "Play", "UI/ButtonGreen", kPlaySize, {0.0f, kPlayY},
        [&window] { window.PlayClicked(); }, &window, {0.5f, 1.0f});
    // Lets the picture fill the full 440 by 140 whatever its own proportions are.
    play->GetComponent<ui::Image>()->SetPreserveAspect(false);
    ui::RectTransform* words = WindowPieces::Stretched(engine, play->transform(), "Label");
    // Raises only the lower edge of the text's box by 8, which moves its middle up by 4.
    words->SetOffsets({0.0f, 8.0f}, {0.0f, 0.0f});
    Label(engine, words->transform(), "Text", "<b>Play</b>", 64, engine::Color::White());
    return play;
}

// The guide of the level, leaning on the panel's upper left corner.
void Guides(engine::Engine& engine, ui::RectTransform& design, WindowStartLevelBase& window) {
    // Guide types count from 1 and the window's array from 0, hence the type - 1 below. The
    // pictures share one place and start hidden, so the window can show the one that fits the
    // level.
    for (int type = 1; type <= WindowStartLevelBase::kGuides; ++type) {
        const auto guide = static_cast<AVATAR_TYPE>(type);
        // Placed on the design and not on the panel, so it counts from the unlowered corner. At
        // 300 by 300 with its middle at 115 and -130 it stands out 35 to the left and 20 above.
        ui::Image* picture = Picture(
            engine, design.transform(), "Guide" + std::string(GuidePictures::Name(guide)),
            GuidePictures::Sprite(guide, DIRECTION::UP), kGuideSize, kGuideCentre, {0.0f, 1.0f});
        picture->gameObject().SetActive(false);
        window.guides[static_cast<size_t>(type - 1)] = &picture->gameObject();
    }
}

// A friends strip: the strip, its view and the content the cards go in.
template <class W>
void FriendsStrips(engine::Engine& engine, engine::Transform& root, W& window) {
    // Makes one strip between the given anchors, which are shares of the window's width and
    // height. The viewport fills the strip and the content fills the viewport; the viewport is not
    // returned, so the window reaches it only through the hierarchy.
    const auto strip = [&](const std::string& name, Vector2 min, Vector2 max) {
        ui::RectTransform* rect = WindowPieces::Stretched(engine, root, name);
        rect->SetAnchors(min, max);
        auto* back = rect->gameObject().AddComponent<ui::Image>();
        back->SetSprite("UI/White");
        back->SetColor({0.16f, 0.1f, 0.05f, 0.6f});
        ui::RectTransform* view = WindowPieces::Stretched(engine, rect->transform(), "Viewport");
        ui::RectTransform* content = WindowPieces::Stretched(engine, view->transform(), "Content");
        return std::pair{rect, content};
    };
    // Anchors below 0 put both strips outside the window: this one lies 5 to 20 percent of the
    // height under the lower edge, the landscape one as far to the left. They stay out of view
    // until their anchors are changed.
    const auto [portrait, portraitContent] =
        strip("FriendsPortrait", {0.0f, -0.2f}, {1.0f, -0.05f});
    const auto [landscape, landscapeContent] =
        strip("FriendsLandscape", {-0.2f, 0.0f}, {-0.05f, 1.0f});
    window.leaderboardPortrait = portrait;
    window.leaderboardContentPortrait = portraitContent;
    window.leaderboardLandscape = landscape;
    window.leaderboardContentLandscape = landscapeContent;
}

// The mission indicator at the panel's right edge, standing out beside it (the inner container
// moves left to make room while a mission runs), scaled with the panel.
template <class W>
void MissionSlot(engine::Engine& engine, ui::RectTransform& design, W& window) {
    ui::RectTransform* slot = Widget(engine, design.transform(), "MissionIndicator", {1.0f, 0.5f},
                                     kMissionSlotSize, kMissionSlotAt);
    // A dusk-purple card, so the indicator's light writing reads over the parchment.
    auto* card = slot->gameObject().AddComponent<ui::Image>();
    card->SetSprite("UI/Panel");
    card->SetType(ui::Image::Type::Sliced);
    // A sliced picture keeps its corners at this size and stretches only what lies between them,
    // so the card's corners don't distort in the tall slot.
    card->SetBorder(
        {kMissionCardBorder, kMissionCardBorder, kMissionCardBorder, kMissionCardBorder});
    card->SetColor(kMissionCardColour);
    ui::RectTransform* inset = WindowPieces::Stretched(engine, slot->transform(), "Inset");
    inset->SetOffsets({kMissionCardInset, kMissionCardInset},
                      {-kMissionCardInset, -kMissionCardInset});
    ui::RectTransform* fitted =
        Widget(engine, inset->transform(), "Design", {0.5f, 0.5f}, kIndicatorDesignSize);
    // The inset leaves 186 by 386 of the slot. Against 420 by 760 the ratios are about 0.44 and
    // 0.51, so the indicator is drawn at 0.44 and the width decides. The panel's own scale comes
    // on top, as the slot is a child of the design.
    fitted->gameObject().AddComponent<ScaleToFitParent>()->designSize = kIndicatorDesignSize;
    MissionsLook::BuildIndicator(engine, fitted->transform());
    window.missionIndicator = &slot->gameObject();
    slot->gameObject().SetActive(false);
}

// What both booster windows have.
template <class W>
W& BuildBoosterWindow(engine::Engine& engine, engine::Transform& parent, const std::string& name,
                      std::array<engine::Ref<engine::GameObject>, 3>* hints) {
    // A named local, so the scope covers the whole build and ends only after the window has been
    // switched off at the bottom.
    engine::Engine::BuildScope scope(engine);
    W& window = WindowObject<W>(engine, parent, name);
    engine::Transform& root = window.transform();
    FriendsStrips(engine, root, window);
    const Frame frame = BuildFrame(engine, root);
    window.area = frame.area;
    window.innerContainer = frame.inner;
    window.header = WindowPieces::TitleRibbon(engine, frame.panel->transform(), "");
    WindowPieces::CloseButton(
        engine, frame.panel->transform(), [&window] { window.CloseClicked(); }, &window);
    Stars(engine, *frame.panel, window);
    window.bestScoreLabel = BestScore(engine, *frame.panel);
    Difficulty(engine, *frame.panel, window);
    Objectives(engine, *frame.panel, window);
    window.manaLabel = Mana(engine, *frame.panel);
    for (int i = 0; i < WindowStartLevelBase::kBoosters; ++i) {
        // Collects the glow from Booster. Without a `hints` array Booster is given null, and this
        // local stays unused.
        engine::GameObject* hint = nullptr;
        Booster(engine, *frame.panel, window, i, hints != nullptr ? &hint : nullptr);
        if (hints != nullptr) {
            (*hints)[static_cast<size_t>(i)] = hint;
        }
    }
    ui::Button* play = PlayButton(engine, *frame.panel, window);
    // The clip is only added here, not played. The window can start it on the button by the name
    // kPulseClip.
    auto* pulse = play->gameObject().AddComponent<engine::Animation>();
    pulse->AddClip(PlayButtonPulse());
    window.playButton = &play->gameObject();
    // The guides and the mission slot are added to the design after the panel, so they are drawn
    // over the panel's edge and still scale with it.
    Guides(engine, *frame.design, window);
    MissionSlot(engine, *frame.design, window);
    window.gameObject().SetActive(false);
    return window;
}

}  // namespace

// Shared in the same way as the hint's clip, but this one can also be called from outside to get
// the same pulse for another button.
std::shared_ptr<const engine::AnimationClip> PlayButtonPulse() {
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        auto made = std::make_shared<engine::AnimationClip>(kPulseClip, 0.5f);
        for (const auto axis :
             {engine::AnimatedProperty::ScaleX, engine::AnimatedProperty::ScaleY}) {
            // Swells to 1.12, dips to 0.96 and ends at exactly 1, so the button is back at its own
            // size when the clip is over. Both axes use the same keys, which keeps the
            // proportions.
            made->AddTrack(axis, {{0.0f, 1.0f}, {0.18f, 1.12f}, {0.34f, 0.96f}, {0.5f, 1.0f}});
        }
        return made;
    }();
    return clip;
}

WindowStartLevelNew* BuildMapWindow(engine::Engine& engine, engine::Transform& parent) {
    // BuildBoosterWindow knows nothing of boostersTutorial, so the glows come back through this
    // array and are copied into the window afterwards.
    std::array<engine::Ref<engine::GameObject>, 3> hints;
    WindowStartLevelNew* window =
        &BuildBoosterWindow<WindowStartLevelNew>(engine, parent, "WindowStartLevelNew", &hints);
    window->boostersTutorial = hints;
    return window;
}

WindowStartLevelNewCG* BuildLevelSceneWindow(engine::Engine& engine, engine::Transform& parent) {
    // Passing null means the glow objects are not created at all, rather than created and hidden.
    return &BuildBoosterWindow<WindowStartLevelNewCG>(engine, parent, "WindowStartLevelNewCG",
                                                      nullptr);
}

// Follows the order of BuildBoosterWindow without the difficulty, mana, boosters, guides, mission
// slot and pulse. The shared helpers are templates on the window class, so a field they fill, such
// as fullStars or objectives, has to exist under that name in this class as well.
WindowStartLevel* BuildOlderWindow(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    WindowStartLevel& window = WindowObject<WindowStartLevel>(engine, parent, "WindowStartLevel");
    engine::Transform& root = window.transform();
    FriendsStrips(engine, root, window);
    const Frame frame = BuildFrame(engine, root);
    window.area = frame.area;
    window.header = WindowPieces::TitleRibbon(engine, frame.panel->transform(), "");
    WindowPieces::CloseButton(
        engine, frame.panel->transform(), [&window] { window.CloseClicked(); }, &window);
    Stars(engine, *frame.panel, window);
    window.bestScoreLabel = BestScore(engine, *frame.panel);
    Objectives(engine, *frame.panel, window);
    // The returned button is not kept: this window gets its clicks through the handler and has no
    // pulse to attach.
    PlayButton(engine, *frame.panel, window);
    window.gameObject().SetActive(false);
    return &window;
}

}  // namespace StartWindowLook
