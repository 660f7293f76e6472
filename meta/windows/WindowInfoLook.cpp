// The information window's look: a parchment card in the middle of the screen with the
// message, the round close button on its corner and a green OK button along its foot.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WindowClips.h"
#include "meta/windows/MetaWidgets.h"
#include "meta/windows/WindowInfo.h"

namespace {

namespace ui = engine::ui;
using MetaWidgets::Widget;

constexpr engine::Vector2 kCardSize{820.0f, 560.0f};
constexpr engine::Vector2 kOkSize{340.0f, 130.0f};
constexpr float kCloseSize = 120.0f;
constexpr float kCloseInset = 30.0f;
constexpr int kMessageSize = 48;
// What fits across the card at that size.
constexpr int kCharactersPerLine = 26;

}  // namespace

WindowInfo* WindowInfo::CreateObject(engine::Engine& engine, engine::Transform& parent) {
    engine::Engine::BuildScope scope(engine);
    // The window's object covers the screen without a picture, so that the pointer reaches
    // the overlay's dimming everywhere but on the card.
    ui::RectTransform* root = Widget(engine, parent, "WindowInfo");
    root->Stretch();
    auto* window = root->gameObject().AddComponent<WindowInfo>();
    ui::WindowClips::AddTo(root->gameObject());

    ui::RectTransform* card = Widget(engine, root->transform(), "Panel");
    card->Place({0.5f, 0.5f}, kCardSize);
    MetaWidgets::PanelOn(*card);

    ui::RectTransform* message =
        MetaWidgets::Area(engine, card->transform(), "Message", {0.08f, 0.34f}, {0.92f, 0.9f});
    window->text = MetaWidgets::Label(engine, message->transform(), "Text", "", kMessageSize,
                                      MetaWidgets::kInk);
    window->charactersPerLine = kCharactersPerLine;

    ui::RectTransform* ok = Widget(engine, card->transform(), "Ok");
    ok->Place({0.5f, 0.0f}, kOkSize, {0.0f, 110.0f});
    MetaWidgets::PictureOn(*ok, "UI/ButtonGreen");
    MetaWidgets::Label(engine, ok->transform(), "Label", "<b>OK</b>", 60, MetaWidgets::kCream);
    MetaWidgets::ButtonOn(*ok)->onClick().Add([window] { window->CloseClicked(); }, window);

    ui::RectTransform* close = Widget(engine, card->transform(), "Close");
    close->Place({1.0f, 1.0f}, {kCloseSize, kCloseSize}, {-kCloseInset, -kCloseInset});
    MetaWidgets::PictureOn(*close, "UI/ButtonClose");
    MetaWidgets::ButtonOn(*close)->onClick().Add([window] { window->CloseClicked(); }, window);

    root->gameObject().SetActive(false);
    return window;
}
