#pragma once

#include <array>
#include <string>

#include "common/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "engine/ui/Window.h"

namespace engine {
class Animation;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class LevelSummaryLayout;
class MissionIndicator;

// The window that closes a won level: the level, the points of this play, and the best score
// with the level's best stars or a new-record badge. Once its opening clip has played it
// reveals the stars won one at a time, 600 ms apart, each with its sound; during a mission that
// collects stars each star the level did not have before flies to the mission indicator. When
// the stars are out it reports the win to the missions once, and the indicator shows what the
// win added (its rewards popup pays the thresholds crossed). Continue then takes the player to
// the map through the curtain.
//
// The bonus phase fills it (Prepare) once the result is in the profile and switches it on; it
// plays "panelFallDown" as it comes on and never closes itself: the change of scene ends it. It
// is not Closeable, so the overlay's shop button leaves it alone. Its display objects are set by
// its look (LevelSummaryLook).
class WindowLevelSummary : public engine::ui::Window {
public:
    // What the bonus phase handed over.
    struct Result {
        int level = 0;
        bool firstPass = false;
        int starsOld = 0;
        int starsNew = 0;
        int points = 0;
        int bestScore = 0;
        int bestStars = 0;
        int oldBestScore = 0;
        bool operator==(const Result&) const = default;
    };

    static inline const std::string kMapScene = "Map";
    // The stars come this far apart; the mission report this long after the last.
    static constexpr int kStarIntervalMs = 600;
    // Where the area's lower left corner stands on an upright and on a wide screen (the rest
    // of the screen's edge is the place of the friends' strips).
    static constexpr engine::Vector2 kAreaAnchorPortrait{0.1f, 0.15f};
    static constexpr engine::Vector2 kAreaAnchorLandscape{0.15f, 0.1f};

    // --- Display objects (set by the look) ---------------------------------------------------
    // The window's main area, anchored to the screen by the layout.
    engine::Ref<engine::ui::RectTransform> area;
    // Carries the window's opening clip.
    engine::Ref<engine::GameObject> goWithAnimation;
    // The three big stars, each with its own appear clip as its default.
    std::array<engine::Ref<engine::GameObject>, 3> star;
    engine::Ref<engine::ui::Text> headerText;
    engine::Ref<engine::ui::Text> points;
    engine::Ref<engine::ui::Text> bestScore;
    engine::Ref<engine::GameObject> bestStarsContainer;
    std::array<engine::Ref<engine::GameObject>, 3> bestStars;
    // The small badge for a record beaten, the big one for the level's first score, and the
    // best score the record beat.
    engine::Ref<engine::GameObject> newHighscore;
    engine::Ref<engine::GameObject> newHighscoreBig;
    engine::Ref<engine::ui::Text> lastBestScore;
    // The mission widget (its MissionIndicator) and where the stars' trails end on it.
    engine::Ref<engine::GameObject> missionIndicator;
    engine::Ref<engine::ui::RectTransform> missionIndicatorTargetAnchor;
    // One StarMissionTrail, made under the window.
    std::string starMissionTrailTemplate;
    // Where the parts stand for the screen's shape and the mission; optional.
    engine::Ref<LevelSummaryLayout> layout;

    // --- State ---------------------------------------------------------------------------------
    std::array<engine::Ref<engine::Animation>, 3> starAnimation;
    engine::Ref<engine::Animation> selfAnimation;
    std::string selfAnimationState = engine::ui::Window::kOpenClip;
    engine::Ref<MissionIndicator> missionIndicatorScript;
    // The next star is due; a star's 600 ms are running.
    bool mustStartStarAnimation = false;
    bool starAnimationInProgress = false;
    // The number (1 to 3) of the next or current star, and the stars won in this play.
    int starMin = 1;
    int starMax = 0;
    bool firstPass = false;
    int starsOld = 0;
    // The running star's share of its 600 ms.
    float starTimer = 0.0f;
    engine::Vector2 lastScreenSize;
    GUI_MODE lastGuiMode = GUI_MODE::PORTRAIT;
    int levelNumber = 0;
    // A mission ran in this level; its report is still due.
    bool isMission = false;
    bool checkMission = false;

    // The result of the play: the level, whether it is its first pass, its stars before and in
    // this play, the points, the best score and the stored stars after the update, and the best
    // score before this play. The bonus phase calls it right before switching the window on.
    void Prepare(int level, bool firstPass, int starsOld, int starsNew, int points, int bestScore,
                 int bestStars, int oldBestScore);
    const Result& result() const { return result_; }

    // The continue button: to the map, once the stars are out, the mission has heard of the
    // win and its indicator stands still.
    void ContinueClicked();
    // The area's anchor for the screen's shape, and the parts with it.
    void SetGuiMode();

    // Stars are still to come or running.
    bool StarsRunning() const { return mustStartStarAnimation || starAnimationInProgress; }

protected:
    void Created() override;
    void OnEnable() override;
    void Update() override;

private:
    void ResolveAnimations();
    void ShowRecord(int points, int bestScore, int oldBestScore);
    void PrepareMission();
    void StartNextStar();
    void SendStarToMission(int index);
    void ReportMission();
    bool ScreenIsLandscape() const;

    Result result_;
    // Continue was taken: the curtain is on its way.
    bool leaving_ = false;
};
