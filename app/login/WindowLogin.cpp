#include "app/login/WindowLogin.h"

#include "app/AnalyticsManager.h"
#include "app/ProfileManager.h"
#include "app/login/CloudAccount.h"
#include "app/ui/WaitPanel.h"
#include "app/ui/WindowOpening.h"
#include "engine/ui/Sounds.h"
#include "services/ServiceHub.h"

void WindowLogin::OnEnable() {
    engine::ui::Window::OnEnable();
    ++attempt_;
    loginResult = kNoResult;
    loginInProgress = false;
    if (WaitPanel* panel = waitPanel.get()) {
        panel->gameObject().SetActive(false);
    }
    SetupProviders();
}

void WindowLogin::SetupProviders() {
    if (engine::GameObject* button = providerButtonFacebook.get()) {
        button->SetActive(true);
    }
    for (engine::GameObject* button : {providerButtonApple.get(), providerButtonGoogle.get()}) {
        if (button != nullptr) {
            button->SetActive(false);
        }
    }
}

void WindowLogin::LoginWithFacebookClicked() {
    services::social::SocialNetwork& social = services::ServiceHub::Social();
    if (closeing || loginInProgress || !social.IsInitialized()) {
        return;
    }
    if (WaitPanel* panel = waitPanel.get()) {
        panel->gameObject().SetActive(true);
    }
    loginInProgress = true;
    engine::ui::Sounds::PlayButtonClick();
    AnalyticsManager::LogTitleScreenFacebookLoginTapped();
    const uint64_t attempt = ++attempt_;
    social.LogIn([self = engine::Ref<WindowLogin>(this), attempt](services::social::LoginResult) {
        if (WindowLogin* window = self.get()) {
            window->OnSocialLogin(attempt);
        }
    });
}

// The social network's own answer says little: what counts is whether it now has the player
// logged in.
void WindowLogin::OnSocialLogin(uint64_t attempt) {
    if (attempt != attempt_) {
        return;
    }
    AnalyticsManager::LogTitleScreenFacebookLoginBackToGame();
    if (!services::ServiceHub::Social().IsLoggedIn()) {
        loginResult = kFailure;
        CloseWaitPanel();
        AnalyticsManager::LogTitleScreenFacebookLoginFailed();
        return;
    }
    CloudAccount::AuthenticateWithFacebook(
        [self = engine::Ref<WindowLogin>(this), attempt](bool error) {
            // A failed sign-in logs the player out of the social network whatever became of
            // the window, so that the next attempt starts clean.
            if (error) {
                services::ServiceHub::Social().LogOut();
            }
            if (WindowLogin* window = self.get()) {
                window->OnBackendSignIn(attempt, error);
            }
        });
}

void WindowLogin::OnBackendSignIn(uint64_t attempt, bool error) {
    if (attempt != attempt_) {
        return;
    }
    if (error) {
        loginResult = kFailure;
        AnalyticsManager::LogTitleScreenFacebookLoginFailed();
    } else {
        loginResult = kSuccess;
        CloudAccount::FetchPlayerProfilePicture();
        AnalyticsManager::LogTitleScreenFacebookLoginSuccess();
        AnalyticsManager::LoginSuccess(ProfileManager::instance().profile.onlineProfileId);
    }
    CloseWaitPanel();
}

void WindowLogin::CloseWaitPanel() {
    if (WaitPanel* panel = waitPanel.get()) {
        panel->Close();
    }
}

bool WindowLogin::WaitPanelGone() const {
    const WaitPanel* panel = waitPanel.get();
    return panel == nullptr || !panel->gameObject().activeSelf();
}

void WindowLogin::Update() {
    if (closeing || !loginInProgress || loginResult == kNoResult || !WaitPanelGone()) {
        return;
    }
    if (loginResult == kFailure) {
        if (engine::GameObject* error = connectionErrorWindow.get()) {
            SwitchOnAfresh(*error);
        }
    } else if (engine::GameObject* settings = settingsWindow.get()) {
        // In the map the map also waits for the new picture before it shows it; that comes
        // with the map.
        SwitchOnAfresh(*settings);
    }
    Close();
}

// A login that runs finishes with the window that started it: closed now, its failure would
// have no window to say so.
void WindowLogin::CloseClicked() {
    if (closeing || loginInProgress) {
        return;
    }
    if (engine::GameObject* settings = settingsWindow.get()) {
        SwitchOnAfresh(*settings);
    }
    Close();
    engine::ui::Sounds::PlayButtonClick();
}
