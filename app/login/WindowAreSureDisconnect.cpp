#include "app/login/WindowAreSureDisconnect.h"

#include "app/ProfileManager.h"
#include "app/login/CloudAccount.h"
#include "app/ui/WindowOpening.h"
#include "engine/ui/Sounds.h"
#include "services/ServiceHub.h"

void WindowAreSureDisconnect::DisconnectClicked() {
    if (closeing) {
        return;
    }
    if (ProfileManager::instance().profile.onlineProfile) {
        CloudAccount::Disconnect();
    }
    // Logged in to the social network, the player is logged out whatever the profile was, so
    // the next login starts clean. The map's friend pins go with it, once the map has them.
    services::social::SocialNetwork& social = services::ServiceHub::Social();
    if (social.IsLoggedIn()) {
        social.LogOut();
    }
    BackToSettings();
}

void WindowAreSureDisconnect::CloseClicked() {
    if (closeing) {
        return;
    }
    BackToSettings();
}

void WindowAreSureDisconnect::BackToSettings() {
    Close();
    if (engine::GameObject* settings = settingsWindow.get()) {
        SwitchOnAfresh(*settings);
    }
    engine::ui::Sounds::PlayButtonClick();
}
