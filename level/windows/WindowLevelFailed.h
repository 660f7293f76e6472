#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/ui/ActionBlocker.h"
#include "app/ui/Closeable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine {
class Animation;
namespace ui {
class Text;
}
}  // namespace engine

// The last window of a lost level: the player's lives as five hearts with the countdown to the
// next one (or the time left of unlimited lives), the way back to the map and a try again
// through the level's start window, or through the get-lives window when no life is left.
//
// When a rewarded video is ready, the player cannot afford the extra-moves booster and the
// level has reached it, a second button offers the video: once it has been watched to its end
// and has closed, the booster's mana price goes to the player's mana and the start window
// opens with the booster picked. While that video runs every button is refused and the
// overlay's shop button cannot close the window.
//
// The window opens when switched on (by the out-of-moves and game-over windows, and by the
// get-lives window on its way out) and fills itself then; its look is LevelFailedLook.
class WindowLevelFailed : public engine::ui::Window, public Closeable, public ActionBlocker {
public:
    static constexpr int kHearts = 5;
    static inline const std::string kPlacement = "Retry_Plus3Moves";
    static inline const std::string kMapScene = "Map";
    // A heart that refills while the window is open pops in with this clip.
    static inline const std::string kHeartClip = "heartApear";
    // The text beside the slots that do not count down.
    static inline const std::string kIdleSlotText = "x";

    // --- Scene references --------------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> heartsView;     // shown while lives count
    std::vector<engine::Ref<engine::GameObject>> unlimitedView;  // shown while lives are free
    engine::Ref<engine::ui::Text> infinityText;                  // time left of unlimited lives
    engine::Ref<engine::ui::Text> levelText;  // the title ribbon: the level's number
    std::array<engine::Ref<engine::GameObject>, kHearts> lives;        // the full hearts
    std::array<engine::Ref<engine::GameObject>, kHearts> livesTextGO;  // a text by each slot
    engine::Ref<engine::GameObject> getLivesWindow;       // the level scene's WindowOutOfLives
    engine::Ref<engine::GameObject> startLevelWindow;     // the level scene's WindowStartLevelNewCG
    engine::Ref<engine::GameObject> tryAgainButtonAlone;  // try again, without the offer
    engine::Ref<engine::GameObject> tryAgainButton;       // try again, beside the offer
    engine::Ref<engine::GameObject> tryAgainButtonBooster;  // the video offer

    // --- Taken from the references as the window is made ------------------------------------
    std::array<engine::Ref<engine::Animation>, kHearts> livesAnimation;
    std::array<engine::Ref<engine::ui::Text>, kHearts> livesText;

    // --- State (closeing comes from Window) --------------------------------------------------
    engine::Ref<engine::ui::Text> activeText;  // the countdown: beside slot livesCount; none at 5
    int livesCount = -1;                       // lives shown; -1 before the first fill
    int timeToNextLife = -1;                   // seconds since the life was lost; -1 redraws
    bool infinity = false;                     // the unlimited view is shown
    bool adInProgress = false;                 // a video of this window has not closed yet
    bool rewardedVideoWatched = false;         // that video finished: the reward is due

    // The try-again buttons: the start window with lives (or unlimited lives), else the
    // get-lives window; either way this window closes.
    void TryAgainClicked();
    // The video offer: the get-lives window when no life is left, else the video.
    void TryAgainBoosterClicked();
    // Back to the map through the curtain; the window stays until the scene changes.
    void CloseClicked();
    // The ads manager's events, heard while the window is open.
    void OnRewardedVideoFinished();
    void OnRewardedVideoClosed();
    // The reward for the watched video: the booster's price in mana, then the start window
    // with the booster picked.
    void TryAgainWithBoosterAction();

    // Shows the video offer or the plain try-again button.
    void PrepareButtons();
    // Shows the view for the lives as they are; `animate` pops in the hearts that came.
    void Refresh(bool animate);
    void UpdateTimeNormal();
    void UpdateTimeInfinity();

    // Closeable: closes with its clip and stops hearing the ads.
    void Close() override;
    // ActionBlocker: a video of this window is running.
    bool Block() override { return adInProgress; }

protected:
    void Created() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ListenToAds();
    void StopListeningToAds();
    void OpenStartWindow(bool withBooster);
    void OpenGetLivesWindow();
    bool HasLives() const;
};
