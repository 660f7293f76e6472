#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/routines/Routine.h"

namespace engine {
class Engine;
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// The scene curtain, one per scene, and the only way the game changes scenes:
// Fader::instance()->LoadScene(name) slides the curtain in from the right (the first scene's
// fades in place), waits a frame once it covers the screen, may show an interstitial before
// the level scene, records the change in the application object and loads the scene. The new
// scene's curtain starts closed, waits 5 frames and slides out to the left. While it moves it
// covers the screen and catches the pointer; idle it is switched off, and FadedOut() is the
// gate scenes test before they open popups, start a level or reload.
//
// The progress moves by 0.05 per sixtieth of a second: 20 frames from open to closed.
class Fader : public engine::Behaviour {
public:
    // Above every screen and window of the game; only the house ad's panel and the notices
    // over it go higher.
    static constexpr int kSortingOrder = 20000;
    static constexpr float kStep = 0.05f;
    // Frames the new scene's curtain stays closed before it opens.
    static constexpr int kFramesBeforeOpening = 5;
    // What the interstitial before a level is shown for.
    static inline const std::string kInterstitialPlacement = "InterstitialBeforeLevel";
    // An interstitial whose close is never reported stops holding the closed curtain after
    // this much real time.
    static constexpr double kInterstitialTimeLimitSeconds = 60.0;
    // The wait after an interstitial closed, before the scene loads.
    static constexpr double kAfterInterstitialSeconds = 0.5;

    // The curtain of the current scene, or null.
    static Fader* instance();
    // True until the first curtain of the process has started: the first scene opens without
    // a curtain.
    static inline bool firstRun = true;

    // A full-screen curtain "Fader" on its own canvas. `firstScene`: it fades by its alpha in
    // place instead of sliding.
    static engine::GameObject* CreateObject(engine::Engine& engine, bool firstScene);

    // --- Fields ------------------------------------------------------------------------------
    engine::Color bgColor = engine::Color::White();          // the curtain picture's colour
    engine::Ref<engine::ui::RectTransform> container;        // the part that slides
    engine::Ref<engine::ui::Image> childImage;               // the curtain picture
    std::array<engine::Ref<engine::ui::Text>, 2> childText;  // texts that fade with it
    bool firstScene = false;                                 // fades instead of sliding
    float per = 0.0f;                                        // 0 open to 1 closed
    float dPer = 0.0f;                                       // where `per` is going
    int frames = kFramesBeforeOpening;                       // frames to wait before moving
    std::string sceneToLoad;
    bool adsInProgress = false;  // an interstitial shows, or its after-wait runs
    bool adsChecked = false;     // the interstitial rule ran for this request
    bool waitFrame = false;      // the closed curtain waited its frame
    bool locked = false;         // while set a closed curtain holds the load

    // Starts a change to `scene`. A request made while a change is already under way (the
    // curtain closing, or closed before its scene loaded) is ignored, so a second tap cannot
    // leave the scene twice; one made while the new scene's curtain opens is honoured.
    void LoadScene(const std::string& scene);
    // No change runs: the curtain is open and idle.
    bool FadedOut() const { return per == 0.0f && dPer == 0.0f; }
    // The picture takes `bgColor` at this alpha, the texts white at this alpha.
    void SetAlpha(float alpha);
    // The container's horizontal anchors become pos .. pos + 1 screen widths: 0 covers the
    // screen, 1 is one screen to the right, -1 one to the left.
    void SetPosition(float pos);
    // The interstitial rule, once per request.
    void CheckAds();
    void ResetAdFlags();
    void OnInterstitialClosed();

protected:
    void Created() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    bool InterstitialAllowed() const;
    void LoadRequestedScene();
    void CloseInterstitialThatIsStuck();
    engine::Routine AfterInterstitial();
    void SwitchOn();
    void SwitchOff();

    // The curtain's scene load was asked of the engine; it happens at the next frame.
    bool loadRequested_ = false;
    // The closed event (or its stand-in) came; the after-wait runs.
    bool interstitialClosing_ = false;
    double interstitialShownAt_ = 0.0;  // real seconds
    engine::EventToken interstitialClosedToken_ = 0;
};
