/*
 * Polls the listed windows once per update and turns the answer into a target, `dPer`, that the
 * dimming's `per` then follows. Changes of that target close or show the strip and switch the
 * picture. The shop button relies on the same `dPer`, so it acts on what the last update saw.
 */
#include "app/ui/UIOverlay.h"

#include "app/SoundManager.h"
#include "app/ui/ActionBlocker.h"
#include "app/ui/Closeable.h"
#include "app/ui/LivesCoinsPanelLink.h"
#include "app/ui/ShopWindowLink.h"
#include "common/Library.h"
#include "engine/ui/Image.h"
#include "engine/ui/Window.h"

namespace {

// An empty reference counts as closed, and so does a window whose parent is switched off.
bool IsOpen(const engine::GameObject* window) {
    return window != nullptr && window->activeInHierarchy();
}

// A window on its way out with its closing clip: the player dismissed it already, so the shop
// must not bring it back.
bool IsClosing(const engine::GameObject& window) {
    const auto* convention = window.GetComponent<engine::ui::Window>();
    return convention != nullptr && convention->closeing;
}

}  // namespace

void UIOverlay::Created() {
    // `CreateObject` sets `imageGO` after adding this component, so this must run after that
    // assignment to find the picture.
    if (engine::GameObject* holder = imageGO.get()) {
        image = holder->GetComponent<engine::ui::Image>();
    }
    per = 0.0f;
    dPer = 0.0f;
}

bool UIOverlay::AnyWindowActive() const {
    return dPer >= 1.0f;
}

void UIOverlay::Update() {
    dPer = 0.0f;
    for (const auto& window : windows) {
        if (IsOpen(window.get())) {
            dPer = 1.0f;
            break;
        }
    }

    // True only in the update where the last open window has gone, so the strip is asked to close
    // once, not on each frame of the fade.
    if (lPer >= 1.0f && dPer <= 0.0f) {
        if (engine::GameObject* strip = livesCoinsPanel.get()) {
            if (auto* link = strip->GetComponent<LivesCoinsPanelLink>()) {
                link->Close();
            }
        }
    }
    lPer = dPer;

    if (dPer > 0.0f && !active) {
        active = true;
        SetAlpha(0.0f);
        SwitchImage(true);
        if (engine::GameObject* strip = livesCoinsPanel.get()) {
            strip->SetActive(true);
        }
    }

    // This looks at `per` before the step below, so the picture goes off one update after the fade
    // reaches 0.
    if (active && dPer <= 0.0f && per <= 0.0f) {
        active = false;
        SwitchImage(false);
    }

    // At `per` 0.5, for example, the alpha is 0.5 * 0.5 = 0.25.
    if (per != dPer) {
        per = Library::UpdatePer(per, dPer, kFadeStep);
        SetAlpha(per * kMaxAlpha);
    }
}

void UIOverlay::ShowShopWindow() {
    engine::GameObject* shopObject = shopWindow.get();
    ShopWindowLink* shop = shopObject ? shopObject->GetComponent<ShopWindowLink>() : nullptr;
    if (!AnyWindowActive() || shop == nullptr || shop->IsOpen()) {
        return;
    }
    // Every window that must give way is asked first, so that one that refuses leaves the
    // others open too, instead of half of them closed behind a shop that never came.
    std::vector<engine::GameObject*> giving;
    for (const auto& entry : windows) {
        engine::GameObject* window = entry.get();
        // A closing window still counts for `AnyWindowActive`, so `giving` can end up empty; the
        // shop then opens with no back window set here.
        if (!IsOpen(window) || IsClosing(*window)) {
            continue;
        }
        if (window->GetComponent<Closeable>() == nullptr) {
            return;
        }
        if (auto* blocker = window->GetComponent<ActionBlocker>(); blocker && blocker->Block()) {
            return;
        }
        giving.push_back(window);
    }
    for (engine::GameObject* window : giving) {
        // The first pass found a `Closeable` on each of these, so it is used without a check.
        window->GetComponent<Closeable>()->Close();
        shop->SetBackWindow(window);
    }
    shop->Open();
    if (SoundManager* sound = SoundManager::instance()) {
        sound->PlaySound(sound->uiButton, false);
    }
}

void UIOverlay::SetAlpha(float alpha) {
    if (engine::ui::Image* picture = image.get()) {
        picture->SetColor({0.0f, 0.0f, 0.0f, alpha});
    }
}

void UIOverlay::SwitchImage(bool on) {
    if (engine::ui::Image* picture = image.get()) {
        picture->SetEnabled(on);
    }
}
