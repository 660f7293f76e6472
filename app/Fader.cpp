#include "app/Fader.h"

#include "app/AdsManager.h"
#include "app/AnalyticsManager.h"
#include "app/GameScenes.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "common/Constans.h"
#include "common/Library.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ServiceHub.h"

namespace {
engine::Ref<Fader> current;
}

Fader* Fader::instance() {
    return current.get();
}

void Fader::Created() {
    current = this;
}

void Fader::OnDestroy() {
    ResetAdFlags();
    if (current.get() == this) {
        current = nullptr;
    }
}

void Fader::Start() {
    const bool first = firstRun;
    firstRun = false;
    // A request made before the curtain's first frame is already under way.
    if (!FadedOut()) {
        return;
    }
    if (first) {
        SwitchOff();
        return;
    }
    per = 1.0f;
    dPer = 0.0f;
    SetAlpha(1.0f);
    SetPosition(0.0f);
    engine::ui::Canvas::ForceUpdateCanvases();
}

void Fader::SwitchOn() {
    gameObject().SetActive(true);
}

void Fader::SwitchOff() {
    gameObject().SetActive(false);
}

void Fader::LoadScene(const std::string& scene) {
    if (dPer == 1.0f) {
        return;
    }
    sceneToLoad = scene;
    // A sliding curtain sets off one screen to the right, fully opaque; a fading one in place,
    // fully clear.
    const float start = firstScene ? 0.0f : 1.0f;
    SetAlpha(start);
    SetPosition(start);
    frames = 0;
    per = 0.0f;
    dPer = 1.0f;
    waitFrame = false;
    adsChecked = false;
    loadRequested_ = false;
    SwitchOn();
    engine::ui::Canvas::ForceUpdateCanvases();
}

void Fader::SetAlpha(float alpha) {
    if (engine::ui::Image* image = childImage.get()) {
        engine::Color colour = bgColor;
        colour.a = alpha;
        image->SetColor(colour);
    }
    for (const engine::Ref<engine::ui::Text>& label : childText) {
        if (engine::ui::Text* text = label.get()) {
            text->SetColor({1.0f, 1.0f, 1.0f, alpha});
        }
    }
}

void Fader::SetPosition(float pos) {
    if (engine::ui::RectTransform* rect = container.get()) {
        rect->SetAnchorMin({pos, rect->anchorMin().y});
        rect->SetAnchorMax({pos + 1.0f, rect->anchorMax().y});
    }
}

void Fader::Update() {
    CloseInterstitialThatIsStuck();
    if (FadedOut()) {
        return;
    }
    if (frames > 0) {
        --frames;
        return;
    }
    per = Library::UpdatePer(per, dPer, kStep);
    if (firstScene) {
        SetAlpha(per);
    } else {
        // In from the right while closing, out to the left while opening.
        SetPosition(dPer == 1.0f ? 1.0f - per : per - 1.0f);
    }
    if (FadedOut()) {
        SwitchOff();
        return;
    }
    if (per != 1.0f || dPer != 1.0f) {
        return;
    }
    if (!waitFrame) {
        waitFrame = true;
        return;
    }
    if (!adsChecked) {
        CheckAds();
        return;
    }
    if (!adsInProgress && !locked && !loadRequested_) {
        LoadRequestedScene();
    }
}

void Fader::LoadRequestedScene() {
    // A name no scene answers to would hold the closed curtain over the game for good: it
    // opens again instead, and the scene shown stays on record as it was.
    if (!engine().scenes().Has(sceneToLoad)) {
        engine::Log::Error("Fader: no scene called '" + sceneToLoad + "'");
        dPer = 0.0f;
        return;
    }
    loadRequested_ = true;
    if (PersistenceObject* app = PersistenceObject::instance()) {
        app->previousScene = app->actualScene;
        app->actualScene = sceneToLoad;
    }
    engine().scenes().LoadScene(sceneToLoad);
}

bool Fader::InterstitialAllowed() const {
    const PersistenceObject* app = PersistenceObject::instance();
    AdsManager* ads = AdsManager::instance();
    return !ProfileManager::instance().profile.removeAds && engine().application().IsMobile() &&
           sceneToLoad == GameScenes::kCoreGame && app != nullptr &&
           app->levelNumber >= Constans::interstitialMinLevel && ads != nullptr &&
           ads->ItsTimeToShowInterstitial() && ads->IsInterstitialLoaded();
}

void Fader::CheckAds() {
    adsChecked = true;
    if (!InterstitialAllowed()) {
        return;
    }
    AdsManager* ads = AdsManager::instance();
    adsInProgress = true;
    interstitialClosing_ = false;
    interstitialShownAt_ = engine().time().realtimeSinceStartup();
    engine::Ref<Fader> self = this;
    interstitialClosedToken_ = ads->OnInterstitialClosedDelegate.Add([self] {
        if (Fader* fader = self.get()) {
            fader->OnInterstitialClosed();
        }
    });
    ads->ResetInterstitialTimer();
    if (SoundManager* sound = SoundManager::instance()) {
        sound->StopMusic();
    }
    if (ads->ShowInterstitial(kInterstitialPlacement)) {
        AnalyticsManager::LogInterstitialShow();
    } else {
        // Refused: nothing will close, so the load goes on.
        ResetAdFlags();
    }
}

void Fader::OnInterstitialClosed() {
    if (!adsInProgress || interstitialClosing_) {
        return;
    }
    interstitialClosing_ = true;
    StartRoutine(AfterInterstitial());
}

engine::Routine Fader::AfterInterstitial() {
    co_await engine::WaitSeconds(kAfterInterstitialSeconds);
    AnalyticsManager::LogInterstitialClosed();
    if (const AdsManager* ads = AdsManager::instance()) {
        AnalyticsManager::LogAdECPM(ads->interstitialECPM, kInterstitialPlacement, "Interstitial");
    }
    ResetAdFlags();
}

void Fader::ResetAdFlags() {
    if (interstitialClosedToken_ != 0) {
        if (AdsManager* ads = AdsManager::instance()) {
            ads->OnInterstitialClosedDelegate.Remove(interstitialClosedToken_);
        }
        interstitialClosedToken_ = 0;
    }
    adsInProgress = false;
    interstitialClosing_ = false;
}

// An ad that never reports its close would keep the closed curtain over the game for good:
// past the time limit it goes the way of a closed one.
void Fader::CloseInterstitialThatIsStuck() {
    if (adsInProgress && !interstitialClosing_ &&
        engine().time().realtimeSinceStartup() - interstitialShownAt_ >=
            kInterstitialTimeLimitSeconds) {
        OnInterstitialClosed();
    }
}

// Back from the background with no ad on screen: an interstitial that has not reported its
// close by now never will.
void Fader::OnApplicationPause(bool paused) {
    if (!paused && adsInProgress && !interstitialClosing_ &&
        !services::ServiceHub::Ads().IsShowing()) {
        OnInterstitialClosed();
    }
}
