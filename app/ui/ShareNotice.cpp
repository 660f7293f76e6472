/*
 * Builds a hidden card once, then polls the share service from Update and shows what it finds.
 * Show sets the text and restarts the clock; Update works out the fade from that clock and hides
 * the card when the time is up. Expect finds an earlier notice through the registration done in
 * Created, and builds one only when that lookup fails.
 */
#include "app/ui/ShareNotice.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ServiceHub.h"

namespace {

namespace ui = engine::ui;

constexpr float kToastWidth = 940.0f;
constexpr float kToastHeight = 130.0f;
constexpr float kToastLift = 260.0f;  // from the safe area's foot to the card's centre
constexpr float kCardBorder = 24.0f;

}  // namespace

ShareNotice* ShareNotice::instance() {
    engine::Engine* running = engine::Engine::TryGet();
    return running ? running->SingleInstance<ShareNotice>() : nullptr;
}

ShareNotice* ShareNotice::Expect() {
    engine::Engine* running = engine::Engine::TryGet();
    if (running == nullptr) {
        return nullptr;
    }
    if (ShareNotice* existing = running->SingleInstance<ShareNotice>()) {
        return existing;
    }
    return CreateObject(*running);
}

ShareNotice* ShareNotice::CreateObject(engine::Engine& engine) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* root = engine.CreateObject("ShareNotice");
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetMatchWidthOrHeight(0.5f);
    // The component sits on the root and only the card below it is switched off, so Update goes on
    // polling while nothing shows.
    auto* notice = root->AddComponent<ShareNotice>();

    auto* area = engine.CreateObject("Area", &root->transform())->AddComponent<ui::RectTransform>();
    area->Stretch();
    area->SetFitsSafeArea(true);
    auto* card =
        engine.CreateObject("Toast", &area->transform())->AddComponent<ui::RectTransform>();
    // Anchored to the middle of the safe area's lower edge and lifted from there.
    card->Place({0.5f, 0.0f}, {kToastWidth, kToastHeight}, {0.0f, kToastLift});
    auto* cardImage = card->gameObject().AddComponent<ui::Image>();
    cardImage->SetSprite("UI/Notice");
    // Sliced with a border, so the corners keep their shape when the card is stretched to its
    // size.
    cardImage->SetType(ui::Image::Type::Sliced);
    cardImage->SetBorder({kCardBorder, kCardBorder, kCardBorder, kCardBorder});
    // A notice is only to be read: presses go through it to the game.
    cardImage->SetRaycastTarget(false);
    notice->group = card->gameObject().AddComponent<ui::CanvasGroup>();
    auto* line = engine.CreateObject("Text", &card->transform())->AddComponent<ui::RectTransform>();
    line->Stretch();
    auto* label = line->gameObject().AddComponent<ui::Text>();
    label->SetFontSize(44);
    label->SetRaycastTarget(false);
    notice->text = label;
    notice->toast = &card->gameObject();
    // Hidden until the first Show, in step with showing, which starts false.
    card->gameObject().SetActive(false);
    return notice;
}

void ShareNotice::Created() {
    engine().KeepSingleInstance(this);
}

void ShareNotice::Show(const std::string& notice) {
    if (ui::Text* label = text.get()) {
        label->SetText(notice);
    }
    if (engine::GameObject* card = toast.get()) {
        card->SetActive(true);
    }
    // Restarting the clock gives a notice that replaces another its full time, with a new fade in.
    shownAt = engine().time().time();
    showing = true;
    if (ui::CanvasGroup* fade = group.get()) {
        // Starts clear, so that the card does not flash at the alpha left by the notice before.
        fade->SetAlpha(0.0f);
    }
}

void ShareNotice::Update() {
    // Taken before the showing test, so a notice that arrives while the card is hidden is handled
    // in the same frame.
    if (std::optional<std::string> notice = services::ServiceHub::Share().TakeNotice()) {
        Show(*notice);
    }
    if (!showing) {
        return;
    }
    const double shown = engine().time().time() - shownAt;
    // Leaving here at the full time also keeps the fade-out term below from going negative.
    if (shown >= kShowSeconds) {
        showing = false;
        if (engine::GameObject* card = toast.get()) {
            card->SetActive(false);
        }
        return;
    }
    // Fades in over its first moment and out over its last.
    const double alpha =
        std::min({1.0, shown / kFadeSeconds, (kShowSeconds - shown) / kFadeSeconds});
    // At 0.1 seconds alpha is 0.1 / 0.25 = 0.4; from 0.25 to 2.25 seconds it is 1; at 2.4 seconds
    // it is down to 0.4 again.
    if (ui::CanvasGroup* fade = group.get()) {
        fade->SetAlpha(static_cast<float>(alpha));
    }
}
