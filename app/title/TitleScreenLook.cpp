// The title screen as the player sees it, for a tall and a wide screen: the mere at dawn behind
// everything, birds crossing the sky, the fairy and the gnome looking over their mounds, the
// game's name on its ribbon and the buttons (Play, the login and the like button) in the
// meadow; the windows over the dimming, the pushed rewards' popup over them; and the
// new-version window's look.
#include <initializer_list>
#include <memory>
#include <string>

#include "app/Fader.h"
#include "app/GameScenes.h"
#include "app/LocalizationManager.h"
#include "app/SoundManager.h"
#include "app/lives/LivesLookParts.h"
#include "app/login/WindowConnectionError.h"
#include "app/login/WindowLogin.h"
#include "app/title/TitleScreenController.h"
#include "app/title/TitleScreenLayout.h"
#include "app/title/WindowNewVersionInfo.h"
#include "app/ui/UIOverlay.h"
#include "app/ui/WaitPanel.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/notifications/NotificationRewardPopup.h"
#include "meta/notifications/NotificationRewardsLook.h"

namespace {

namespace ui = engine::ui;
using engine::Vector2;
using LivesLook::Label;
using LivesLook::Localized;
using LivesLook::Widget;
using TitleScreenLayout::Placed;
using TitleScreenLayout::Plan;

// In front of the world, behind the curtain and the house ad, as the scenes' interfaces are.
constexpr int kSortingOrder = 100;
// The guides who greet the player: the fairy on the left, the gnome on the right.
const char* const kGuides[] = {"Guides/Up/fairy", "Guides/Up/gnome"};

// Stretch() makes the layer cover its whole parent, so the anchors in a plan can be read as
// fractions of the full canvas.
ui::RectTransform* Layer(engine::Engine& engine, engine::Transform& parent,
                         const std::string& name) {
    ui::RectTransform* layer = Widget(engine, parent, name);
    layer->Stretch();
    return layer;
}

// The placed size is a box, and the sprite is fitted into it at its own proportions. The picture
// ignores the pointer, so scenery never takes a press, whatever it lies over.
ui::Image* PictureAt(engine::Engine& engine, ui::RectTransform& layer, const std::string& name,
                     const std::string& sprite, Placed at) {
    ui::RectTransform* rect = Widget(engine, layer.transform(), name);
    rect->Place(at.anchor, at.size);
    auto* picture = rect->gameObject().AddComponent<ui::Image>();
    picture->SetSprite(sprite);
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    return picture;
}

// A slow loop that moves a piece by `dx`, `dy` reference pixels and back.
void Drift(engine::GameObject& object, const std::string& name, float seconds, float dx, float dy) {
    auto clip = std::make_shared<engine::AnimationClip>(name, seconds, true);
    const auto* rect = object.GetComponent<ui::RectTransform>();
    // The keys below are absolute positions counted from where the piece rests now, so it has to
    // be placed before Drift is called. PictureAt does that; placing the piece later would be
    // overwritten as soon as the clip plays.
    const Vector2 from = rect->anchoredPosition();
    // The last key repeats the first, so the loop restarts without a jump. A flock resting at x =
    // 0 with dx 70 and 9 seconds is at 70 after 4.5 seconds and back at 0 after 9.
    clip->AddTrack(engine::AnimatedProperty::AnchoredPositionX,
                   {{0.0f, from.x}, {seconds / 2.0f, from.x + dx}, {seconds, from.x}});
    clip->AddTrack(engine::AnimatedProperty::AnchoredPositionY,
                   {{0.0f, from.y}, {seconds / 2.0f, from.y + dy}, {seconds, from.y}});
    auto* animation = object.AddComponent<engine::Animation>();
    animation->AddClip(clip);
    animation->SetPlayAutomatically(true);
}

// PressButton supplies the picture and the press handling, and the plan's place is applied
// afterwards. The rectangle is returned so that the caller can put words or an icon on it.
ui::RectTransform* TitleButton(engine::Engine& engine, ui::RectTransform& layer,
                               const std::string& name, const std::string& sprite, Placed at,
                               std::function<void()> onClick, const void* owner) {
    ui::RectTransform* button =
        LivesLook::PressButton(engine, layer.transform(), name, sprite, std::move(onClick), owner);
    button->Place(at.anchor, at.size);
    return button;
}

// The two corners are fractions of the button, so the words keep to their part of it whatever size
// the plan gives it. Play's 0.05 to 0.95 across leaves 5% free on each side.
void Words(engine::Engine& engine, ui::RectTransform& button, const std::string& text, int size,
           Vector2 from, Vector2 to) {
    ui::RectTransform* area = Widget(engine, button.transform(), "Words");
    area->SetAnchors(from, to);
    // With no extra size the area is exactly the span between its anchors.
    area->SetSizeDelta({});
    // The text is localized before the bold tags go round it, so the lookup gets the plain words.
    Label(engine, area->transform(), "Text", "<b>" + Localized(text) + "</b>", size,
          engine::Color::White());
}

// One layout's five layers, in drawing order.
struct Layers {
    ui::RectTransform* background;
    ui::RectTransform* birds;
    ui::RectTransform* characters;
    ui::RectTransform* logo;
    ui::RectTransform* buttons;
    // Not a layer of its own but the login button inside `buttons`, returned so that BuildScene
    // can list the login buttons of both layouts.
    ui::RectTransform* login;
};

// Builds one complete layout from a plan and returns its layers for the controller's fields. Later
// children draw over earlier ones, so the order of the blocks here is the drawing order. The
// plan's suffix keeps the layer names of the two layouts apart.
Layers BuildLayout(engine::Engine& engine, engine::Transform& root, const Plan& plan,
                   TitleScreenController& title) {
    const std::string suffix = plan.suffix;
    Layers layers{};
    layers.background = Layer(engine, root, "BackgroundLayer" + suffix);
    // The 100 by 100 size is only a start: the fitter added below takes over and enlarges the view
    // until it covers the layer.
    ui::Image* view = PictureAt(engine, *layers.background, "View", plan.background,
                                {{0.5f, 0.5f}, {100.0f, 100.0f}});
    // PictureAt switched this on. Here the fitter already shapes the rectangle by the plan's
    // ratio, so the sprite should fill it completely; fitting it once more could leave uncovered
    // strips at the edges.
    view->SetPreserveAspect(false);
    auto* fitter = view->gameObject().AddComponent<ui::AspectRatioFitter>();
    fitter->SetMode(ui::AspectRatioFitter::Mode::EnvelopeParent);
    fitter->SetAspectRatio(plan.backgroundRatio);

    layers.birds = Layer(engine, root, "BirdsLayer" + suffix);
    // The periods differ, 9 and 12 seconds, so the two flocks drift apart and are back in step
    // only every 36 seconds.
    for (int i = 0; i < 2; ++i) {
        ui::Image* flock = PictureAt(engine, *layers.birds, "Birds" + std::to_string(i + 1),
                                     "Title/birds", plan.birds[i]);
        Drift(flock->gameObject(), "TitleBirds", 9.0f + 3.0f * static_cast<float>(i), 70.0f,
              -18.0f);
    }

    layers.characters = Layer(engine, root, "CharactersLayer" + suffix);
    for (int i = 0; i < 2; ++i) {
        ui::Image* guide = PictureAt(engine, *layers.characters, "Guide" + std::to_string(i + 1),
                                     kGuides[i], plan.guides[i]);
        // The guides only bob up and down by 14 pixels, in 2.4 and 2.8 seconds, so they don't move
        // in unison.
        Drift(guide->gameObject(), "TitleGuide", 2.4f + 0.4f * static_cast<float>(i), 0.0f, 14.0f);
    }
    // The mounds are added after both guides and therefore draw over them, which hides the guides'
    // lower parts as they bob. Joining this loop with the one above would put the second guide in
    // front of the first mound.
    for (int i = 0; i < 2; ++i) {
        PictureAt(engine, *layers.characters, "Mound" + std::to_string(i + 1), "Title/mound",
                  plan.mounds[i]);
    }

    layers.logo = Layer(engine, root, "LogoLayer" + suffix);
    PictureAt(engine, *layers.logo, "Logo", "Title/logo", plan.logo);

    layers.buttons = Layer(engine, root, "ButtonsLayer" + suffix);
    // The handlers copy this pointer, and it is also passed as their owner, which ties each press
    // to the controller it calls.
    TitleScreenController* owner = &title;
    ui::RectTransform* play = TitleButton(
        engine, *layers.buttons, "Play", "UI/ButtonGreen", plan.play,
        [owner] { owner->PlayClicked(); }, owner);
    Words(engine, *play, "Play", 80, {0.05f, 0.1f}, {0.95f, 0.9f});
    layers.login = TitleButton(
        engine, *layers.buttons, "Login", "UI/ButtonBlue", plan.login,
        [owner] { owner->LoginClicked(); }, owner);
    ui::RectTransform* icon = Widget(engine, layers.login->transform(), "Icon");
    // The icon takes 6% to 24% of the button's width and the words below start at 24%, so the two
    // don't overlap. Change these bounds together.
    icon->SetAnchors({0.06f, 0.14f}, {0.24f, 0.86f});
    icon->SetSizeDelta({});
    // The picture is stretched over the icon's area, so the anchors above alone decide its size.
    LivesLook::Picture(engine, icon->transform(), "Picture", "UI/IconSocial")
        ->GetComponent<ui::RectTransform>()
        ->Stretch();
    Words(engine, *layers.login, "Log in", 54, {0.24f, 0.1f}, {0.94f, 0.9f});
    TitleButton(
        engine, *layers.buttons, "Like", "UI/ButtonLike", plan.like,
        [owner] { owner->LikeClicked(); }, owner);
    return layers;
}

// A full-screen blocker, switched off: while on it holds the title's popups back and catches
// the pointer.
engine::GameObject* Locker(engine::Engine& engine, engine::Transform& parent,
                           const std::string& name) {
    ui::RectTransform* rect = Widget(engine, parent, name);
    rect->Stretch();
    auto* picture = rect->gameObject().AddComponent<ui::Image>();
    picture->SetSprite("UI/White");
    // Alpha 0 keeps the blocker unseen while its image still catches the pointer. PictureAt
    // wouldn't do here, since it switches the raycast target off and presses would pass through.
    picture->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    rect->gameObject().SetActive(false);
    return &rect->gameObject();
}

}  // namespace

// Only hands over the builder under the scene's name; nothing is created by this call.
void TitleScreenController::Register(engine::Engine& engine) {
    engine.scenes().Register(kScene, BuildScene);
}

void TitleScreenController::BuildScene(engine::Engine& e) {
    // The scope stays open until the function ends, so it spans the objects and all the links set
    // between them.
    engine::Engine::BuildScope scope(e);
    // Kept from the first scene when the game came through it; copies made here remove
    // themselves then.
    GameScenes::CreateApplicationObject(e);
    SoundManager::CreateObject(e);
    LocalizationManager::CreateObject(e);

    engine::GameObject* root = e.CreateObject("TitleScreen");
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetMatchWidthOrHeight(TitleScreenLayout::kMatchWidthOrHeight);
    // The controller is added before the layouts because their button handlers need its address.
    auto* title = root->AddComponent<TitleScreenController>();

    // Both layouts are built each time and handed to the controller; nothing here chooses between
    // them. A piece added to BuildLayout therefore appears in both, while its place comes from
    // each plan.
    const Layers wide = BuildLayout(e, root->transform(), TitleScreenLayout::kLandscape, *title);
    const Layers tall = BuildLayout(e, root->transform(), TitleScreenLayout::kPortrait, *title);
    title->backgroundLayerLandscape = wide.background;
    title->birdsLayerLandscape = wide.birds;
    title->charactersLayerLandscape = wide.characters;
    title->logolayerLandscape = wide.logo;
    title->buttonsLayerLandscape = wide.buttons;
    title->backgroundLayerPortrait = tall.background;
    title->birdsLayerPortrait = tall.birds;
    title->charactersLayerPortrait = tall.characters;
    title->logoLayerPortrait = tall.logo;
    title->buttonsLayerPortrait = tall.buttons;
    // One list for the login buttons of both layouts, so that they can be treated alike whichever
    // layout is showing.
    title->loginButtons = {&wide.login->gameObject(), &tall.login->gameObject()};

    // The dimming over the title, the windows over the dimming, the pushed rewards' popup over
    // them, the wait panel over everything.
    UIOverlay* overlay = UIOverlay::CreateObject(e, root->transform());
    WindowNewVersionInfo* newVersion = WindowNewVersionInfo::CreateObject(e, root->transform());
    WindowLogin* login = WindowLogin::CreateObject(e, root->transform());
    WindowConnectionError* connectionError =
        WindowConnectionError::CreateObject(e, root->transform());
    NotificationRewardPopup* rewards = NotificationRewardsLook::BuildPopup(e, root->transform());
    WaitPanel* wait = WaitPanel::CreateObject(e, root->transform());
    // The login window is created before the error window and the wait panel to keep the drawing
    // order, so these links can only be set now that all three exist.
    login->connectionErrorWindow = &connectionError->gameObject();
    login->waitPanel = wait;
    // The list names the base type because the three windows are of different classes. The
    // rewards' popup and the wait panel are not put among the overlay's windows; a new window that
    // belongs with the dimming has to be added here.
    for (ui::Window* window :
         std::initializer_list<ui::Window*>{newVersion, login, connectionError}) {
        overlay->windows.emplace_back(&window->gameObject());
    }
    title->uiOverlay = overlay;
    title->newVersionWindow = newVersion;
    title->loginWindow = login;
    // Created last under the root, so while it is on it lies over the layouts and the windows
    // alike.
    title->uiLocker = Locker(e, root->transform(), "UiLocker");
    title->notificationRewardPopup = rewards;
    // The popup brings its own blocker, so the controller is pointed at that one instead of a
    // second Locker.
    title->chestUiLocker = rewards->raycastBlocker;

    // The curtain gets no parent, so it is not part of the title's canvas.
    Fader::CreateObject(e, false);
}

// Builds the whole window and leaves it switched off; showing it is up to the caller. Inside
// BuildScene this scope is nested in the scene's own.
WindowNewVersionInfo* WindowNewVersionInfo::CreateObject(engine::Engine& engine,
                                                         engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    ui::RectTransform* root = Widget(engine, parent, "WindowNewVersionInfo");
    auto* window = root->gameObject().AddComponent<WindowNewVersionInfo>();
    ui::RectTransform* panel =
        LivesLook::WindowPanel(engine, root->gameObject(), {860.0f, 640.0f}, "New version");
    LivesLook::CloseButton(
        engine, *panel, [window] { window->CloseClicked(); }, window);
    ui::RectTransform* logo = Widget(engine, panel->transform(), "Logo");
    // The three pieces hang from the panel's top edge, each offset reaching the piece's centre.
    // The logo spans 90 to 310 below the edge, the message 305 to 435 and the button 465 to 595,
    // which leaves 45 of the panel's 640 at the foot.
    logo->Place({0.5f, 1.0f}, {520.0f, 220.0f}, {0.0f, -200.0f});
    LivesLook::Picture(engine, logo->transform(), "Picture", "Title/logo")
        ->GetComponent<ui::RectTransform>()
        ->Stretch();
    ui::RectTransform* line = Widget(engine, panel->transform(), "Message");
    line->Place({0.5f, 1.0f}, {760.0f, 130.0f}, {0.0f, -370.0f});
    Label(engine, line->transform(), "Text",
          Localized("A new version of the game is out.\nUpdate it to get everything new!"), 40,
          LivesLook::kInk);
    ui::RectTransform* update = LivesLook::PressButton(
        engine, panel->transform(), "Update", "UI/ButtonGreen",
        [window] { window->UpdateClicked(); }, window);
    update->Place({0.5f, 1.0f}, {460.0f, 130.0f}, {0.0f, -530.0f});
    Words(engine, *update, "Update", 54, {0.06f, 0.1f}, {0.94f, 0.9f});
    // Switched off once everything is in place. OnEnable logs a showing, so the window should be
    // switched on only when the player is to see it.
    root->gameObject().SetActive(false);
    return window;
}
