#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/NotificationRewardItem.h"
#include "engine/core/Behaviour.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "level/LevelDefinition.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The application object: the one object that lives from the first scene to the end of the
// process. It runs the start-up sequence when it is made, then every frame the timers and its
// first-frame work, and late in every frame the cloud sync step; it saves the play time and
// the profile when the game goes to the background (and at the end of a run, which pauses it
// too), and waits there until every state file is on the disk; then it schedules the local
// notifications, which the next resume or start cancels. It also holds what the scenes hand
// to each other: the current and previous scene, the active level, what a finished level leaves for
// the map, the chosen boosters and the pushed rewards waiting to be granted.
//
// The first copy wins: a scene that holds another one loses it at once, and the start-up runs
// once per process.
//
//     PersistenceObject* app = PersistenceObject::instance();
//     if (app->SetActiveLevel(12)) {
//         Fader::instance()->LoadScene("CoreGame");
//     }
class PersistenceObject : public engine::Behaviour {
public:
    // The objects the start-up makes from templates, by template name; empty leaves one out.
    struct Templates {
        std::string adsManager;
        std::string furtherAnalytics;
        std::string devToDevPersistenceObject;
        std::string webhookRewardRequester;
    };

    // The application object, or null before it is made (or once it is gone).
    static PersistenceObject* instance();
    // A scene object "PersistenceObject" with its templates set; it starts up when the
    // scene's objects are in place.
    static engine::GameObject* CreateObject(engine::Engine& engine, Templates templates);

    // --- Fields ------------------------------------------------------------------------------
    // The advertising manager, the further analytics service's object, the event-analytics
    // object and the social-post reward requester.
    std::string adsManagerTemplate;
    std::string furtherAnalyticsTemplate;
    std::string devToDevPersistenceObjectTemplate;
    std::string webhookRewardRequesterTemplate;
    // There was no profile file at this start.
    bool firstRunEver = false;
    // The first-frame work has not run yet.
    bool firstRunSession = true;
    // The game is in the background.
    bool applicationPaused = false;
    // Start of the current foreground period (local wall clock); reset on every resume.
    engine::DateTime runTimestamp;
    // The scene shown and the one before it; only the curtain writes them.
    std::string actualScene;
    std::string previousScene;
    // The active level: its record, "level" + its number, and its number.
    std::optional<LevelDefinition> level;
    std::string levelName;
    int32_t levelNumber = 0;
    // What a level won with new stars leaves for the map (-1: nothing).
    int32_t lastPassedLevelWithNewStars = -1;
    int32_t lastStarsOnPassedLevelWithNewStars = -1;
    int32_t lastMana = -1;
    bool shuldShowPowerupToolTip = false;
    // Extra moves, liners, bombs, as chosen in the start-level windows.
    std::array<bool, 3> boosterSelected{};
    // A pushed reward list waits to be granted.
    bool shuldGrantNotificationReward = false;
    std::vector<NotificationRewardItem> notificationRewardList;

    bool ApplicationPaused() const { return applicationPaused; }
    engine::DateTime RunTimestamp() const { return runTimestamp; }
    bool FirstRunEver() const { return firstRunEver; }

    // Makes level `number` the active one: its record, its name and its number together.
    // A level that cannot be loaded changes none of them (the active level stays what it
    // was, so the level scene never plays one level's board under another's number) and
    // gives false; the level manager has logged why.
    [[nodiscard]] bool SetActiveLevel(int number);
    // The first-frame work has run: the game may go on from the first scene.
    bool ReadyToGo() const { return !firstRunSession; }
    // How long the current foreground period has run on the wall clock; never negative, so a
    // clock set back during play counts nothing rather than taking played time away.
    engine::TimeSpan ForegroundTime() const;

protected:
    void Created() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnApplicationStart();
    void StartSocialNetwork();
    void RepairInterruptedLevel();
    void DrawTestGroup();
    void RunOnFirstFrame();
    void Instantiate(const std::string& templateName);
};
