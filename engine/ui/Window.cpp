/*
 * Ties a window's clips to its object's active state: enabling starts the opening clip, while
 * Close keeps the object active until the end of the closing clip reaches OnAnimationEnd.
 */
#include "engine/ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Sounds.h"

namespace engine::ui {

bool Window::isOpen() const {
    return gameObject().activeInHierarchy() && !closeing;
}

void Window::OnEnable() {
    // Cleared first, or a window closed once could not be closed again.
    closeing = false;
    if (auto* animation = GetComponent<Animation>()) {
        animation->Play(kOpenClip);
    }
    PlayOpeningSound();
}

void Window::PlayOpeningSound() {
    Sounds::PlayWindowOpen();
}

void Window::Close() {
    if (closeing || !gameObject().activeInHierarchy()) {
        return;
    }
    closeing = true;
    auto* animation = GetComponent<Animation>();
    if (animation == nullptr || !animation->Play(kCloseClip)) {
        gameObject().SetActive(false);
    }
}

void Window::OnAnimationEnd(const std::string& clip) {
    if (clip == kCloseClip) {
        gameObject().SetActive(false);
    }
}

}  // namespace engine::ui
