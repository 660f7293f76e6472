// The widgets both layouts share, each built as a tree of pictures and texts with its clips,
// its references set. Sizes are in the panel's units; a widget's own object keeps the scale 1
// its clips swell and turn it from, and its pictures take their size from their renderers.
#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/PointerArea.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "level/LevelSceneParts.h"
#include "level/buttons/ButtonClips.h"
#include "level/buttons/MenuButton.h"
#include "level/buttons/PowerupButton.h"
#include "level/display/DisplayClips.h"
#include "level/display/MovesPanel.h"
#include "level/display/PointsLabel.h"
#include "level/display/PointsProgress.h"
#include "level/display/Star.h"
#include "level/objectives/Objective.h"
#include "level/objectives/ObjectiveClips.h"

namespace LevelScene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Depth steps between the layers of one widget, front ones smaller.
constexpr float kLayer = -0.01f;

// The icon of each objective kind: the board's own pieces where one reads well in a slot,
// pictures of their own for the rest.
struct IconArt {
    // A pointer to a member of Objective, which lets one loop in ObjectiveSlot fill all the icon
    // fields from the table.
    engine::Ref<GameObject> Objective::*field;
    const char* name;
    const char* sprite;
};

// The count must match the rows. Too many rows don't compile, but too few would leave zeroed
// entries at the end, with a null member pointer and null names that ObjectiveSlot would then use.
constexpr std::array<IconArt, 18> kIcons = {{
    {&Objective::iconYellow, "IconYellow", "Board/Chips/yellow"},
    {&Objective::iconOrange, "IconOrange", "Board/Chips/orange"},
    {&Objective::iconRed, "IconRed", "Board/Chips/red"},
    {&Objective::iconVoilet, "IconVoilet", "Board/Chips/voilet"},
    {&Objective::iconBlue, "IconBlue", "Board/Chips/blue"},
    {&Objective::iconGreen, "IconGreen", "Board/Chips/green"},
    {&Objective::iconBlack, "IconHedgehog", "Board/Chips/hedgehog"},
    {&Objective::iconFlowers, "IconFlowers", "Board/Chips/bush1"},
    {&Objective::iconFruits, "IconFruits", "Board/Chips/fruit"},
    {&Objective::iconPoints, "IconPoints", "Level/points"},
    {&Objective::iconGoldTiles, "IconGoldTiles", "Level/gold_tiles"},
    {&Objective::iconMushrooms, "IconMushrooms", "Level/mushrooms"},
    {&Objective::iconIvy, "IconIvy", "Board/Layers/ivy"},
    {&Objective::iconMonster, "IconMonster", "Level/monster"},
    {&Objective::iconGreenTiles, "IconGreenTiles", "Level/green_tiles"},
    {&Objective::iconCage, "IconCage", "Level/cage"},
    {&Objective::iconIce, "IconIce", "Level/ice"},
    {&Objective::iconJelly, "IconJelly", "Level/jelly"},
}};

// Icons are sized by their objects' scale (the slot's glow copies an icon's scale), their
// pictures one unit large.
GameObject* Icon(engine::Engine& engine, engine::Transform& parent, const IconArt& art,
                 float size) {
    GameObject* icon = Object(engine, parent, art.name);
    icon->transform().SetLocalScale({size, size, 1.0f});
    icon->AddComponent<engine::SpriteRenderer>()->SetSprite(art.sprite);
    // All the icons stand at the same point, so each starts switched off; otherwise they would be
    // drawn over one another.
    icon->SetActive(false);
    return icon;
}

}  // namespace

// The holder takes the place on the panel and the slot stands at its origin. The returned object
// is the slot, so moving the whole thing on the panel means moving its parent. The index counts
// from 0 while the names count from 1: index 0 gives "ObjectiveSlot1" and "Objective1".
GameObject* ObjectiveSlot(engine::Engine& engine, engine::Transform& panel, int index, float size,
                          Vector3 local) {
    const std::string number = std::to_string(index + 1);
    GameObject* holder = Object(engine, panel, "ObjectiveSlot" + number, local);
    GameObject* slot = Object(engine, holder->transform(), "Objective" + number);
    auto* objective = slot->AddComponent<Objective>();
    Picture(engine, slot->transform(), "Frame", "Level/objective_slot", {size, size});

    // The icon in the slot's upper part, its counter below it.
    const Vector3 iconAt{0.0f, 0.12f * size, kLayer};
    GameObject* icons = Object(engine, slot->transform(), "Icons", iconAt);
    // The clip is on the group and not on the single icons, so one animation serves whichever icon
    // is showing and the icons keep the scale that sets their size.
    objective->iconAnimation = Clips(*icons, {ObjectiveClips::Bump()});
    for (const IconArt& art : kIcons) {
        // The member pointer is read from the row first and then applied to this slot's objective.
        // For a slot of 0.15 the icon's scale is 0.56 * 0.15 = 0.084.
        objective->*art.field = Icon(engine, icons->transform(), art, 0.56f * size);
    }
    // Has to come after the loop, which is what sets iconMonster.
    objective->iconMonsterSprite = objective->iconMonster->GetComponent<engine::SpriteRenderer>();

    // The glow: a light over the icon, and a copy of the icon laid over it a little larger.
    engine::SpriteRenderer* light =
        Picture(engine, slot->transform(), "Glow", "Level/glow", {0.95f * size, 0.95f * size},
                {iconAt.x, iconAt.y, 2.0f * kLayer});
    // Transparent as well as inactive, so that switching the glow on does not flash the light
    // before its alpha is raised.
    light->SetAlpha(0.0f);
    GameObject& glow = light->gameObject();
    objective->glowAnimation = Clips(glow, {ObjectiveClips::Glow()});
    // The cover is a child of the glow, so it is switched on and off with it. Its depth adds to
    // the parent's: -0.02 and -0.01 make -0.03, in front of the light at -0.02 and the icons at
    // -0.01. It gets no sprite here, as the icon it copies is not known yet.
    auto* cover = Object(engine, glow.transform(), "Cover", {0.0f, 0.0f, kLayer})
                      ->AddComponent<engine::SpriteRenderer>();
    cover->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    glow.SetActive(false);

    // The plain count and the green tiles counter share this place, and the points target and bar
    // use the same lower part of the slot. That is why each of them is built switched off.
    const Vector3 counterAt{0.0f, -0.30f * size, 3.0f * kLayer};
    GameObject* normal = Object(engine, slot->transform(), "Count", counterAt);
    objective->counterNormal = normal;
    objective->counterNormalText =
        Words(engine, normal->transform(), "Text", "", 0.28f * size, kInk);
    normal->SetActive(false);

    // Points: the target above a small bar that fills as the points come in.
    GameObject* target =
        Object(engine, slot->transform(), "PointsTarget", {0.0f, -0.2f * size, 3.0f * kLayer});
    objective->labelPoints = target;
    objective->labelPointsText = Words(engine, target->transform(), "Text", "", 0.2f * size, kInk);
    target->SetActive(false);
    GameObject* bar =
        Object(engine, slot->transform(), "PointsBar", {0.0f, -0.37f * size, 3.0f * kLayer});
    objective->counterPoints = bar;
    Picture(engine, bar->transform(), "Back", "Level/points_bar_back", {0.74f * size, 0.1f * size});
    engine::SpriteRenderer* fill =
        Picture(engine, bar->transform(), "Fill", "Level/points_bar_fill",
                {0.7f * size, 0.07f * size}, {0.0f, 0.0f, kLayer});
    // The fill level is a value of the picture's material, so the bar empties and fills without
    // its size changing.
    fill->SetFloat("_Fill", 0.0f);
    objective->counterPointsProgress = fill;
    bar->SetActive(false);

    // Green tiles: the cells done out of all, on a pill that shrinks away once they are.
    GameObject* green = Object(engine, slot->transform(), "GreenTiles", counterAt);
    objective->counterGreenTiles = green;
    engine::SpriteRenderer* pill = Picture(engine, green->transform(), "Background",
                                           "Level/points_bar_back", {0.78f * size, 0.26f * size});
    // The clips are on the pill alone. The text is its sibling and not its child, so shrinking the
    // pill leaves the writing at its size.
    Clips(pill->gameObject(),
          {ObjectiveClips::GreenTilesCounterBg(), ObjectiveClips::GreenTilesCounterBgBack()});
    objective->counterGreenTilesText =
        Words(engine, green->transform(), "Text", "", 0.22f * size, kCream, {0.0f, 0.0f, kLayer});
    green->SetActive(false);

    // The tick stands where the counters do, nearly at the same height (-0.29 against -0.30 of the
    // size), so it takes their place in the slot and starts hidden.
    engine::SpriteRenderer* tick =
        Picture(engine, slot->transform(), "Tick", "Level/tick", {0.36f * size, 0.36f * size},
                {0.0f, -0.29f * size, 4.0f * kLayer});
    Clips(tick->gameObject(), {ObjectiveClips::Tick()});
    objective->passedTick = &tick->gameObject();
    tick->gameObject().SetActive(false);
    return slot;
}

// Everything the display shows is a child of the one returned object, which also carries the
// pointer area and the pulse, so frame, title and count move together. The proportions follow the
// height: with size.y at 0.21 the count is 0.46 * 0.21 = 0.097 high and the title 0.036.
GameObject* Moves(engine::Engine& engine, engine::Transform& panel, Vector2 size, Vector3 local,
                  GameObject* getMoreMovesWindow) {
    GameObject* moves = Object(engine, panel, "Moves", local);
    auto* display = moves->AddComponent<MovesPanel>();
    moves->AddComponent<engine::PointerArea>()->SetSize(size);
    auto* pulse = Clips(*moves, {DisplayClips::MovesPulse()});
    display->animation = pulse;
    display->getMoreMovesWindow = getMoreMovesWindow;
    Picture(engine, moves->transform(), "Frame", "Level/moves_frame", size);
    Words(engine, moves->transform(), "Title", "<b>Moves</b>", 0.17f * size.y, kGold,
          {0.0f, 0.27f * size.y, kLayer});
    display->text = Words(engine, moves->transform(), "Count", "", 0.46f * size.y, Color::White(),
                          {0.0f, -0.08f * size.y, 2.0f * kLayer});
    // Empty markers at the display's centre. The panel builders find them with FindChild by these
    // exact names, so a rename has to be made there too.
    Object(engine, moves->transform(), "FinisherStart");
    Object(engine, moves->transform(), "ThiefChargerStart");
    return moves;
}

GameObject* PointsNumber(engine::Engine& engine, engine::Transform& panel, float height,
                         Vector3 local) {
    GameObject* points = Object(engine, panel, "Points", local);
    auto* number = points->AddComponent<PointsLabel>();
    // The first text is a zero put through the label's own Format with its own prefferedChars, so
    // it has the same form as a number formatted with that setting later.
    number->text = Words(engine, points->transform(), "Text",
                         PointsLabel::Format(0, number->prefferedChars), height, kCream);
    return points;
}

// The returned object is the fill, which carries PointsProgress, and not the bar. The bar is the
// fill's parent and holds the place and the rotation, so length and thickness mean the same for a
// lying and an upright bar.
GameObject* PointsBar(engine::Engine& engine, engine::Transform& panel, float length,
                      float thickness, bool upright, Vector3 local) {
    GameObject* bar = Object(engine, panel, "PointsBar", local);
    // Turned a quarter upright, the bar's left end is at its foot.
    bar->transform().SetLocalRotation(upright ? 90.0f : 0.0f);
    // The back is larger than the fill by 0.6 of the thickness in length and 0.4 across. For a bar
    // of 0.60 by 0.034 that is 0.620 by 0.048, which leaves a rim of about 0.010 at each end and
    // 0.007 along each side.
    Picture(engine, bar->transform(), "Back", "Level/points_bar_back",
            {length + 0.6f * thickness, 1.4f * thickness});
    engine::SpriteRenderer* fill =
        Picture(engine, bar->transform(), "Fill", "Level/points_bar_fill", {length, thickness},
                {0.0f, 0.0f, kLayer});
    auto* progress = fill->gameObject().AddComponent<PointsProgress>();
    progress->sprite = fill;
    fill->SetFloat("_Fill", 0.0f);
    return &fill->gameObject();
}

// The empty socket hangs on the holder and the star on a marker of its own, so the star's clip and
// its switching leave the socket alone. The marker is what is returned; the holder is its parent.
GameObject* StarMarker(engine::Engine& engine, engine::Transform& panel, int index, float size,
                       Vector3 local) {
    const std::string number = std::to_string(index + 1);
    GameObject* holder = Object(engine, panel, "StarSlot" + number, local);
    Picture(engine, holder->transform(), "Socket", "Level/star_empty", {size, size},
            {0.0f, 0.0f, 2.0f * kLayer});
    GameObject* marker =
        Object(engine, holder->transform(), "Star" + number, {0.0f, 0.0f, 3.0f * kLayer});
    auto* star = marker->AddComponent<Star>();
    star->animation = Clips(*marker, {DisplayClips::StarAppear()});
    // Drawn 15 percent larger than the socket, so a won star covers the empty one's outline.
    star->sprite =
        Picture(engine, marker->transform(), "Won", "Level/star", {1.15f * size, 1.15f * size});
    GameObject* sparkles = Object(engine, marker->transform(), "Sparkles", {0.0f, 0.0f, kLayer});
    auto* particles = sparkles->AddComponent<engine::ParticleSystem>();
    engine::ParticleSystem::Settings& s = particles->settings();
    s.duration = 0.4f;
    // Without a loop and with an emission rate of 0, the fourteen particles of the burst are all
    // there is, each living half a second.
    s.loop = false;
    s.burstCount = 14;
    s.emissionRate = 0.0f;
    s.startLifetime = 0.5f;
    s.startSpeed = 1.2f;
    s.startSize = 0.12f;
    s.startColor = {1.0f, 0.93f, 0.45f, 1.0f};
    sparkles->SetActive(false);
    // The star gets the object and not its particle system: the sparkles are inactive, and the
    // object has to be switched on for them to show.
    star->particles = sparkles;
    return marker;
}

// The id must be 1 to 5, as it picks the icon from the table. The button's parts are stacked by
// depth from the socket at 0 through marker, icon, badge, count and plus to the lock at -0.06.
GameObject* PowerupButtonAt(engine::Engine& engine, engine::Transform& panel, int id, float size,
                            Vector3 local, GameObject* buyPowerupsWindow) {
    static constexpr std::array<const char*, 5> kIconsById = {
        "Level/hammer", "Level/shuffler", "Level/infuse", "Level/clonner", "Level/rainbow"};
    GameObject* object = Object(engine, panel, "Powerup" + std::to_string(id), local);
    // Set before the button hears it was made: its lock depends on which powerup it is.
    auto* button = object->AddComponent<PowerupButton>();
    button->id = id;
    button->buyPowerupsWindow = buyPowerupsWindow;
    // The press area is the socket's square. The marker and the lock reach past it, at 1.22 and
    // 1.2 times the size, without making the button take presses further out.
    object->AddComponent<engine::PointerArea>()->SetSize({size, size});
    button->reminderAnimation = Clips(*object, {ButtonClips::PowerupReminder()});

    engine::SpriteRenderer* marker =
        Picture(engine, object->transform(), "Marker", "Level/powerup_marker",
                {1.22f * size, 1.22f * size}, {0.0f, 0.0f, kLayer});
    marker->gameObject().SetActive(false);
    button->marker = &marker->gameObject();
    Picture(engine, object->transform(), "Socket", "Level/powerup_button", {size, size});
    GameObject* icon = Object(engine, object->transform(), "Icon", {0.0f, 0.0f, 2.0f * kLayer});
    // The order of the table decides the picture: id 3 reads element 2, "Level/infuse". An id of 0
    // would wrap round to a huge index.
    PictureOn(*icon, kIconsById[static_cast<size_t>(id - 1)], {0.64f * size, 0.64f * size});
    button->icon = icon;

    // The lower right corner. For a button of 0.16 the badge is centred at (0.053, -0.048) and is
    // 0.058 wide, so it ends at 0.082, just past the socket's edge at 0.08.
    const Vector3 badgeAt{0.33f * size, -0.3f * size, 3.0f * kLayer};
    button->counterBg = Picture(engine, object->transform(), "CountBackground",
                                "Level/powerup_count", {0.36f * size, 0.36f * size}, badgeAt);
    button->counterText = Words(engine, object->transform(), "Count", "", 0.26f * size,
                                Color::White(), {badgeAt.x, badgeAt.y, 4.0f * kLayer});
    button->counterPlus =
        Picture(engine, object->transform(), "Plus", "Level/plus", {0.36f * size, 0.36f * size},
                {badgeAt.x, badgeAt.y, 5.0f * kLayer});
    // The plus shares the badge's place with the count and lies in front of it. The renderer is
    // switched off here and not the object, since counterPlus refers to the renderer.
    button->counterPlus->SetEnabled(false);

    // The lock's picture reaches over the count badge.
    engine::SpriteRenderer* lock = Picture(engine, object->transform(), "Lock", "Level/lock",
                                           {1.2f * size, 1.2f * size}, {0.0f, 0.0f, 6.0f * kLayer});
    // Unlike the marker and the plus, the lock is left switched on, so the button looks locked
    // until something hides it.
    button->lockObject = &lock->gameObject();
    return object;
}

GameObject* MenuButtonAt(engine::Engine& engine, engine::Transform& panel, float size,
                         Vector3 local, GameObject* settingsWindow) {
    GameObject* object = Object(engine, panel, "MenuButton", local);
    auto* button = object->AddComponent<MenuButton>();
    button->settingsWindow = settingsWindow;
    object->AddComponent<engine::PointerArea>()->SetSize({size, size});
    button->animation = Clips(*object, {ButtonClips::MenuRefuse()});
    // The picture is on a child, so that moving or turning spriteContainer does not shift the
    // pointer area on the button itself.
    GameObject* picture = Object(engine, object->transform(), "Picture");
    PictureOn(*picture, "Level/menu_button", {size, size});
    button->spriteContainer = picture;
    return object;
}

// Works back from the tip: it finds how far the tail's end is from the picture's centre and places
// the centre so that the tail lands on the tip. The tooltip's own origin is therefore not the
// bubble's middle but the point the caller moves about, and the tip is measured from it.
GameObject* Tooltip(engine::Engine& engine, engine::Transform& panel, const std::string& name,
                    float width, TooltipPointing pointing, Vector2 tip) {
    // The pictures' sizes, and the tail's tip and the middle of the bubble's body in pixels
    // from the upper-left corner.
    struct Art {
        const char* sprite;
        // The tail and body points below are measured in this same pixel grid, so a picture
        // redrawn with other proportions needs all three changed together.
        Vector2 pixels;
        Vector2 tail;
        Vector2 body;
    };
    static constexpr Art kBelow{
        "Level/tooltip", {460.0f, 170.0f}, {84.0f, 164.0f}, {230.0f, 71.0f}};
    static constexpr Art kBeside{
        "Level/tooltip_side", {470.0f, 150.0f}, {462.0f, 75.0f}, {220.0f, 75.0f}};
    // The two downward kinds share one picture, which is flipped for DownRight; the sideways tail
    // has its own.
    const Art& art = pointing == TooltipPointing::Right ? kBeside : kBelow;
    const bool mirrored = pointing == TooltipPointing::DownRight;
    // Panel units per pixel, used for both directions so that the picture keeps its proportions:
    // 0.42 / 460 = 0.000913, which makes 170 pixels 0.155 high.
    const float unit = width / art.pixels.x;
    const float side = mirrored ? -1.0f : 1.0f;
    // From the picture's centre, y up.
    const auto fromCentre = [&](Vector2 pixel) {
        // Mirroring turns only x round. Pixel rows count downwards, so y is subtracted the other
        // way about.
        return Vector2{side * (pixel.x - 0.5f * art.pixels.x) * unit,
                       (0.5f * art.pixels.y - pixel.y) * unit};
    };
    const Vector2 tail = fromCentre(art.tail);
    const Vector2 body = fromCentre(art.body);
    // For a width of 0.42 and the tip at (0.045, 0.02), the plain tail is at (-0.133, -0.072) from
    // the centre, so the centre goes to (0.178, 0.092). Mirrored, the tail is at x = +0.133 and
    // the centre at x = -0.088.
    const Vector3 centre{tip.x - tail.x, tip.y - tail.y, 0.0f};

    GameObject* tooltip = Object(engine, panel, name);
    engine::SpriteRenderer* bubble = Picture(engine, tooltip->transform(), "Bubble", art.sprite,
                                             {width, art.pixels.y * unit}, centre);
    // Must agree with the sign used in fromCentre, or the drawn tail would miss the tip. Flipping
    // just the picture keeps the words readable.
    bubble->SetFlipX(mirrored);
    // Placed at the middle of the bubble's body and not of the whole picture, whose lower part is
    // the tail: for the downward kind that is 14 pixels higher, about 0.013 at a width of 0.42.
    Words(engine, tooltip->transform(), "Text", "<b>Try a powerup!</b>", 0.1f * width, kInk,
          {centre.x + body.x, centre.y + body.y, kLayer});
    tooltip->SetActive(false);
    return tooltip;
}

}  // namespace LevelScene
