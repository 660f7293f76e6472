/*
 * Builds fixed scenes out of engine objects and registers a builder for each under its name. The
 * two check scenes take most positions, sizes and colours from the constants in the header, so a
 * pixel test can look them up where the drawing code does. The board scene fills a grid of a given
 * size with tiles, chips and extras. Two small behaviours react to each frame: one follows pointer
 * presses, the other fits the camera and animates the board.
 */
#include "engine/sdl/CheckScenes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::sdl::CheckScenes {

namespace {

// A z far behind the screen check's camera, which stands at z = -10 and looks towards larger z.
constexpr float kParked = -1000.0f;
// Last part of the chip sprites' paths. The 6 in the board's colour formula must match the number
// of names here.
constexpr const char* kChipColours[] = {"yellow", "orange", "red", "voilet", "blue", "green"};

SpriteRenderer* AddSprite(Engine& engine, const std::string& name, const std::string& sprite,
                          Vector3 position, Color color = Color::White(),
                          Transform* parent = nullptr) {
    GameObject* object = engine.CreateObject(name, parent);
    object->transform().SetLocalPosition(position);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(color);
    return renderer;
}

// Jumps to where the pointer goes down, so a test sees the press where it made it.
class PointerMarker : public Behaviour {
protected:
    void Update() override {
        const Input& input = engine().input();
        if (input.pointerPressed()) {
            // Writing z as 0 is what brings the marker back into view from kParked. Nothing moves
            // it between presses, so it stays after the pointer is released.
            transform().SetPosition({input.pointerWorldPosition(), 0.0f});
        }
    }
};

void BuildScreenCheck(Engine& engine) {
    engine.camera().SetPosition({0.0f, 0.0f, -10.0f});
    engine.camera().SetOrthographicSize(Camera::kDefaultOrthographicSize);
    AddSprite(engine, "Red", kWhiteSprite, kRed.position, kRed.color);
    AddSprite(engine, "Green", kWhiteSprite, kGreen.position, kGreen.color)
        ->transform()
        .SetLocalScale(1.5f);
    AddSprite(engine, "Front", kWhiteSprite, kFront.position, kFront.color);
    AddSprite(engine, "Behind", kWhiteSprite, kBehind.position, kBehind.color)
        ->transform()
        .SetLocalScale(1.6f);
    AddSprite(engine, "OnTop", kWhiteSprite, kOnTop.position, kOnTop.color)->SetSortingOrder(1);
    AddSprite(engine, "Below", kWhiteSprite, kBelow.position, kBelow.color)
        ->transform()
        .SetLocalScale(1.6f);
    SpriteRenderer* turned =
        AddSprite(engine, "Turned", kWhiteSprite, kTurned.position, kTurned.color);
    // The size is in the sprite's own axes. The quarter turn makes it 0.4 wide and 1.6 high, from
    // x 1.3 to 1.7 and y 0.2 to 1.8.
    turned->SetSize({1.6f, 0.4f});
    turned->transform().SetLocalRotation(90.0f);
    AddSprite(engine, "HalfWhite", kWhiteSprite, kHalfWhite.position, kHalfWhite.color);
    AddSprite(engine, "RedGem", "Board/Chips/red", kRedGem);
    AddSprite(engine, "Missing", "Check/no_such_sprite", kMissing);

    GameObject* text = engine.CreateObject("Text");
    text->transform().SetLocalPosition(kText);
    auto* label = text->AddComponent<TextLabel>();
    label->SetText("Quillmere <b>3</b>");
    label->SetFontSize(48);

    SpriteRenderer* marker =
        AddSprite(engine, "Marker", kWhiteSprite, {0.0f, 0.0f, kParked}, kMarkerColor);
    marker->transform().SetLocalScale(0.5f);
    marker->gameObject().AddComponent<PointerMarker>();
}

ui::RectTransform* AddWidget(Engine& engine, const std::string& name, Transform& parent) {
    return engine.CreateObject(name, &parent)->AddComponent<ui::RectTransform>();
}

ui::Image* AddImage(Engine& engine, const std::string& name, Transform& parent,
                    const std::string& sprite, Color color) {
    auto* image = AddWidget(engine, name, parent)->gameObject().AddComponent<ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

void BuildInterfaceCheck(Engine& engine) {
    namespace check = InterfaceCheck;
    using ui::Image;
    engine.camera().SetPosition({0.0f, 0.0f, -10.0f});
    engine.camera().SetOrthographicSize(Camera::kDefaultOrthographicSize);
    AddSprite(engine, "WorldSquare", kWhiteSprite, {}, check::kWorldSquare)
        ->transform()
        .SetLocalScale(2.0f);

    GameObject* root = engine.CreateObject("Canvas");
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetReferenceResolution(check::kReference);
    canvas->SetMatchWidthOrHeight(check::kMatch);
    Image* dim = AddImage(engine, "Dim", root->transform(), "", check::kDim);
    dim->rectTransform()->Stretch();

    Image* panel =
        AddImage(engine, "Panel", root->transform(), check::kPanelSprite, Color::White());
    panel->SetType(Image::Type::Sliced);
    panel->SetBorder({8.0f, 8.0f, 8.0f, 8.0f});
    panel->rectTransform()->Place({0.5f, 0.5f}, check::kPanelSize);
    Transform& inside = panel->transform();

    Image* bar = AddImage(engine, "Bar", inside, "", check::kBarBack);
    bar->rectTransform()->Place({0.5f, 1.0f}, check::kBarSize, {0.0f, -check::kBarFromTop});
    // With the pivot on the bar's top edge, the offset of 60 is the gap to the panel's top, and
    // the bar spans 60 to 120 below it. A centred pivot would put the bar's middle at 60.
    bar->rectTransform()->SetPivot({0.5f, 1.0f});
    Image* fill = AddImage(engine, "Fill", bar->transform(), "", check::kBarColor);
    fill->rectTransform()->Stretch();
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(check::kBarFill);

    ui::RectTransform* caption = AddWidget(engine, "Balance", inside);
    caption->Place({0.5f, 0.5f}, {700.0f, 120.0f}, {0.0f, check::kTextAbove});
    auto* text = caption->gameObject().AddComponent<ui::Text>();
    text->SetText("<sprite=0> 1250");
    text->SetFontSize(check::kTextSize);
    // The 0 in the sprite tag is an index into this list, so a further inline picture needs its
    // own entry here and the matching number in the text.
    text->SetSprites({"Board/Chips/yellow"});
    text->SetGradient(check::kTextTop, check::kTextBottom);

    Image* toggleBack = AddImage(engine, "Toggle", inside, "", check::kToggleColor);
    toggleBack->rectTransform()->Place({0.0f, 0.0f}, check::kToggleSize, check::kToggleInset);
    toggleBack->rectTransform()->SetPivot({0.0f, 0.0f});
    Image* mark =
        AddImage(engine, "Mark", toggleBack->transform(), "Board/Chips/green", Color::White());
    mark->rectTransform()->Place({0.5f, 0.5f}, {90.0f, 90.0f});
    mark->SetPreserveAspect(true);
    auto* toggle = toggleBack->gameObject().AddComponent<ui::Toggle>();
    toggle->SetGraphic(mark);
    toggle->SetIsOnWithoutNotify(true);

    Image* button = AddImage(engine, "Button", inside, check::kButtonSprite, Color::White());
    button->SetType(Image::Type::Sliced);
    button->SetBorder({8.0f, 8.0f, 8.0f, 8.0f});
    // Anchored at the right, so the x inset is negated to go inwards. With the pivot in the same
    // corner, the button spans 440 to 740 of the panel's 800 pixels, clear of the toggle, which
    // ends at 180.
    button->rectTransform()->Place({1.0f, 0.0f}, check::kButtonSize,
                                   {-check::kButtonInset.x, check::kButtonInset.y});
    button->rectTransform()->SetPivot({1.0f, 0.0f});
    button->gameObject().AddComponent<ui::Button>();
    ui::RectTransform* label = AddWidget(engine, "Label", button->transform());
    label->Stretch();
    auto* ok = label->gameObject().AddComponent<ui::Text>();
    ok->SetText("<b>OK</b>");
    ok->SetFontSize(56);
    ok->SetRaycastTarget(false);
}

// Lays the grid out to fit the screen, lets a few chips breathe and ticks a counter, as a
// board at rest with its display would.
class GridPulse : public Behaviour {
public:
    int size = 8;
    // Not owned: Update uses these pointers unchecked, so the chips must live as long as this
    // component. Only counter may be null.
    std::vector<Transform*> chips;
    TextLabel* counter = nullptr;

protected:
    void Update() override {
        const Screen& screen = engine().screen();
        const float aspect =
            static_cast<float>(screen.width()) / static_cast<float>(screen.height());
        const float half = 0.5f * static_cast<float>(size + 2);
        // The orthographic size is half the visible height, so fitting the width takes half /
        // aspect. Size 8 with a cell's margin on each side gives half = 5: at 1080 x 1920 that is
        // 5 / 0.5625 = 8.9, plus 1 is 9.9, while a wide screen gets 5 + 1 = 6.
        engine().camera().SetOrthographicSize(std::max(half, half / aspect) + 1.0f);
        const auto t = static_cast<float>(engine().time().time());
        // Every fifth chip moves, 13 of 64 on the small board, between 0.94 and 1.06 of its size.
        // Adding the index to the angle keeps them out of step.
        for (size_t i = 0; i < chips.size(); i += 5) {
            chips[i]->SetLocalScale(1.0f + 0.06f * std::sin(6.0f * t + static_cast<float>(i)));
        }
        if (counter) {
            counter->SetText("Score " + std::to_string(engine().time().frameCount() * 50));
        }
    }
};

void BuildBoardGrid(Engine& engine, int size) {
    engine.camera().SetPosition({0.0f, 0.0f, -100.0f});
    GameObject* board = engine.CreateObject("Board");
    board->transform().SetLocalPosition({0.0f, 0.0f, -15.0f});
    auto* pulse = board->AddComponent<GridPulse>();
    pulse->size = size;
    const float half = 0.5f * static_cast<float>(size);
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            // Row 0 is on top and the grid is centred on the board: with size 8, cell (0, 0) lies
            // at (-3.5, 3.5) and (7, 7) at (3.5, -3.5).
            const Vector2 centre{static_cast<float>(c) - half + 0.5f,
                                 half - static_cast<float>(r) - 0.5f};
            const bool dark = (r + c) % 2 == 1;
            AddSprite(engine, "Tile", dark ? "Board/Tiles/tile_dark" : "Board/Tiles/tile_light",
                      {centre, 3.0f}, Color::White(), &board->transform());
            // A fixed pattern, so each run draws the same board: in row 0 the index alternates
            // between 0 and 3, in row 1 between 1 and 4.
            const char* colour = kChipColours[static_cast<size_t>((r * 7 + c * 3) % 6)];
            SpriteRenderer* chip =
                AddSprite(engine, "Chip", std::string("Board/Chips/") + colour,
                          {centre, dark ? -1.0f : 0.0f}, Color::White(), &board->transform());
            pulse->chips.push_back(&chip->transform());
            // Cells 4, 13, 22 and so on: 7 boxes on the 8 board, in front of their chips.
            if ((r * size + c) % 9 == 4) {
                AddSprite(engine, "Box", "Board/Layers/ice_box1", {centre, -5.0f}, Color::White(),
                          &board->transform());
            }
        }
    }
    for (int i = 0; i < size; ++i) {
        const float along = static_cast<float>(i) - half + 0.5f;
        // Half a cell beyond the outer row, 4.5 for size 8. The four sides add 32 pieces there and
        // the corners stay empty, which brings that board to 167 sprites.
        const float out = half + 0.5f;
        AddSprite(engine, "Frame", "Board/Frame/up_full", {along, out, 3.0f}, Color::White(),
                  &board->transform());
        AddSprite(engine, "Frame", "Board/Frame/down_full", {along, -out, 3.0f}, Color::White(),
                  &board->transform());
        AddSprite(engine, "Frame", "Board/Frame/left_full", {-out, along, 3.0f}, Color::White(),
                  &board->transform());
        AddSprite(engine, "Frame", "Board/Frame/right_full", {out, along, 3.0f}, Color::White(),
                  &board->transform());
    }
    GameObject* counter = engine.CreateObject("Counter");
    // The counter has no parent, so this is a world position: at y = 5.5 for size 8 it lies above
    // the frame, within the camera's half height of at least 6.
    counter->transform().SetLocalPosition({0.0f, half + 1.5f, -20.0f});
    pulse->counter = counter->AddComponent<TextLabel>();
    pulse->counter->SetFontSize(40);

    GameObject* sparks = engine.CreateObject("Sparks");
    sparks->transform().SetLocalPosition({0.0f, 0.0f, -30.0f});
    auto* particles = sparks->AddComponent<ParticleSystem>();
    // At 60 a second, each living one second, about 60 particles are alive at once.
    particles->settings().emissionRate = 60.0f;
    particles->settings().startLifetime = 1.0f;
    particles->settings().startSize = 0.2f;
    particles->settings().startSpeed = 2.0f;
    particles->settings().startColor = {1.0f, 0.9f, 0.4f, 0.8f};
}

}  // namespace

void Register(Engine& engine) {
    engine.scenes().Register(kScreenCheck, BuildScreenCheck);
    engine.scenes().Register(kInterfaceCheck, BuildInterfaceCheck);
    // A builder gets just the engine, so these lambdas fix the board's size for each name.
    engine.scenes().Register(kBoardGrid8, [](Engine& e) { BuildBoardGrid(e, 8); });
    engine.scenes().Register(kBoardGrid16, [](Engine& e) { BuildBoardGrid(e, 16); });
}

}  // namespace engine::sdl::CheckScenes
