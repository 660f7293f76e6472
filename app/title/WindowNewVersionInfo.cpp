/*
 * Reports the window's showing and the player's answer to analytics and closes it after either
 * button. Presses that come while `closeing` is set are dropped, so a double press neither logs
 * twice nor opens the store again.
 */
#include "app/title/WindowNewVersionInfo.h"

#include "app/AnalyticsManager.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/ui/Sounds.h"

void WindowNewVersionInfo::OnEnable() {
    AnalyticsManager::LogNewVersionWindowShow();
    engine::ui::Window::OnEnable();
}

void WindowNewVersionInfo::CloseClicked() {
    if (closeing) {
        return;
    }
    AnalyticsManager::LogNewVersionWindowCancelClicked();
    Close();
    engine::ui::Sounds::PlayButtonClick();
}

void WindowNewVersionInfo::UpdateClicked() {
    if (closeing) {
        return;
    }
    AnalyticsManager::LogNewVersionWindowUpdateClicked();
    engine().application().OpenURL(Constans::marketUrlAndroidGoogle);
    Close();
    engine::ui::Sounds::PlayButtonClick();
}
