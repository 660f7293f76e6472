#include "app/PersistenceObject.h"

#include <algorithm>
#include <utility>

#include "app/AnalyticsManager.h"
#include "app/AnalyticsProfileManager.h"
#include "app/FirebaseManager.h"
#include "app/GameScenes.h"
#include "app/ProfileManager.h"
#include "app/TimeEventsManager.h"
#include "app/notifications/NotificationsManager.h"
#include "app/store/IAPManager.h"
#include "app/store/SpecialOffersManager.h"
#include "app/sync/DatabaseManager.h"
#include "common/Constans.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "level/LevelManager.h"
#include "meta/MissionsManager.h"
#include "meta/daily/DaylyRewardsSetsManager.h"
#include "services/ServiceHub.h"

namespace {

// The A/B group: a draw from 0..1000 above this puts the installation in group 2.
constexpr int kTestGroupDrawMax = 1000;
constexpr int kTestGroupBThreshold = 500;

}  // namespace

PersistenceObject* PersistenceObject::instance() {
    engine::Engine* running = engine::Engine::TryGet();
    return running ? running->SingleInstance<PersistenceObject>() : nullptr;
}

engine::GameObject* PersistenceObject::CreateObject(engine::Engine& engine, Templates templates) {
    engine::Engine::BuildScope scope(engine);
    engine::GameObject* object = engine.CreateObject("PersistenceObject");
    auto* app = object->AddComponent<PersistenceObject>();
    app->adsManagerTemplate = std::move(templates.adsManager);
    app->furtherAnalyticsTemplate = std::move(templates.furtherAnalytics);
    app->devToDevPersistenceObjectTemplate = std::move(templates.devToDevPersistenceObject);
    app->webhookRewardRequesterTemplate = std::move(templates.webhookRewardRequester);
    return object;
}

void PersistenceObject::Created() {
    // A scene that holds its own copy finds the first one already there.
    if (!engine().KeepSingleInstance(this)) {
        return;
    }
    runTimestamp = engine().wallClock().Now();
    engine().time().SetTargetFrameRate(60);
    OnApplicationStart();
}

void PersistenceObject::Instantiate(const std::string& templateName) {
    if (!templateName.empty()) {
        engine().Instantiate(templateName, engine::Vector3{});
    }
}

void PersistenceObject::OnApplicationStart() {
    // 1. The advertising manager stamps the interstitial timer and starts the ad service.
    Instantiate(adsManagerTemplate);
    // 2. From here on the profile exists.
    firstRunEver = ProfileManager::instance().Load();
    // 3. The backend client's dependency check ends later, by making the client ready.
    FirebaseManager::instance().Init();
    // 4. The queue is in place before the repair below reports a mission change to it.
    DatabaseManager::instance().LoadTransactions();
    // 5. The group draw below reads the analytics profile.
    AnalyticsProfileManager::instance().Load();
    // 6. What a level left unfinished last time still owes.
    RepairInterruptedLevel();
    // 7. The offers first: a purchase the store hands over again as it starts may pay for one.
    SpecialOffersManager::LoadOffers();
    IAPManager::Init();
    // 8. The social network, which this desktop build has on the game's own server, as a
    //    phone has it: started once, and the app reported as activated once it is.
    StartSocialNetwork();
    // 9. The channels the notifications at the next pause go out on.
    NotificationsManager::RegisterNotificationsChannelsPlatform();
    // 10. The further analytics object starts its service as it is made; the event-analytics
    //     object starts its own on its first frame.
    Instantiate(furtherAnalyticsTemplate);
    Instantiate(devToDevPersistenceObjectTemplate);
    Instantiate(webhookRewardRequesterTemplate);
    // 11. The test group, once per installation.
    DrawTestGroup();
    // 12. A developer build opens on its own start level.
    if (const std::optional<int32_t> start = Constans::DeveloperStartLevel()) {
        if (!SetActiveLevel(*start)) {
            engine::Log::Error("PersistenceObject: the developer start level " +
                               std::to_string(*start) + " cannot be loaded");
        }
    }
    LevelManager::LoadDifficultyStats();
    MissionsManager::LoadMissions();
    DaylyRewardsSetsManager::LoadSets();
    // 13. What the last run scheduled as it went to the background is of no use now that the
    //     player is back, shown already or not.
    NotificationsManager::CancelLocalNotificationsWhenApplicationDidBecomeActive();
}

void PersistenceObject::StartSocialNetwork() {
    services::social::SocialNetwork& social = services::ServiceHub::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init([] {
        services::social::SocialNetwork& started = services::ServiceHub::Social();
        if (started.IsInitialized()) {
            started.ActivateApp();
        }
    });
}

// A level that was left in an out-of-moves or game-over window (or the game was ended there)
// costs its life now, and the extras meant for the next level do not outlive the run. The
// life-refill stamp stays: the window that set the flag stamped it when the lives were full.
void PersistenceObject::RepairInterruptedLevel() {
    Profile& profile = ProfileManager::instance().profile;
    bool changed = false;
    if (profile.loseLiveAtStart) {
        profile.loseLiveAtStart = false;
        if (profile.lives > 0) {
            --profile.lives;
        }
        MissionsManager::ProcessLevelFailed();
        changed = true;
    }
    if (!profile.addMovesOnNextLevel.empty()) {
        profile.addMovesOnNextLevel.clear();
        changed = true;
    }
    if (!profile.addBoostersOnNextLevel.empty()) {
        profile.addBoostersOnNextLevel.clear();
        changed = true;
    }
    if (changed) {
        ProfileManager::instance().Save();
    }
}

// Once per installation: the group stays what it was drawn for good.
void PersistenceObject::DrawTestGroup() {
    AnalyticsProfileManager& analytics = AnalyticsProfileManager::instance();
    if (analytics.profile.experiment != 0) {
        return;
    }
    const int draw = engine().random().Range(0, kTestGroupDrawMax + 1);
    analytics.profile.experiment = draw > kTestGroupBThreshold ? 2 : 1;
    analytics.Save();
    AnalyticsManager::SetCustom1(analytics.profile.experiment == 1 ? "TestGroupA" : "TestGroupB");
}

bool PersistenceObject::SetActiveLevel(int number) {
    std::string name = "level" + std::to_string(number);
    std::optional<LevelDefinition> record = LevelManager::LoadLevel(name);
    if (!record) {
        return false;
    }
    level = std::move(record);
    levelName = std::move(name);
    levelNumber = number;
    return true;
}

engine::TimeSpan PersistenceObject::ForegroundTime() const {
    return std::max(engine().wallClock().Now() - runTimestamp, engine::TimeSpan::Zero());
}

// The timers first: on the very first frame ReadyToGo is still false, so the play-time
// milestones wait for the first run's stamp below.
void PersistenceObject::Update() {
    TimeEventsManager::Update();
    if (firstRunSession) {
        RunOnFirstFrame();
    }
}

void PersistenceObject::RunOnFirstFrame() {
    if (firstRunEver) {
        AnalyticsManager::LogFreeGoldAtStart();
        AnalyticsManager::LogFirstRun();
        ProfileManager& profiles = ProfileManager::instance();
        profiles.profile.firstRunEverTimestamp = engine().wallClock().Now();
        profiles.Save();
    }
    if (!Constans::DeveloperStartLevel() && !SetActiveLevel(GameScenes::kFirstLevel)) {
        engine::Log::Error("PersistenceObject: the first level cannot be loaded");
    }
    firstRunSession = false;
}

// Late, so that every report the frame's updates made goes into this step.
void PersistenceObject::LateUpdate() {
    DatabaseManager::instance().Update();
}

void PersistenceObject::OnApplicationPause(bool paused) {
    if (paused) {
        // A second pause without a resume between must not count the same period again.
        if (applicationPaused) {
            return;
        }
        applicationPaused = true;
        ProfileManager& profiles = ProfileManager::instance();
        profiles.profile.realPlayTime = profiles.profile.realPlayTime + ForegroundTime();
        // The last moment the game surely has: a game in the background may be ended without
        // a word, and this pause is also the end of every run. Everything handed to the file
        // worker is on the disk before it returns.
        if (const engine::Status durable = profiles.SaveDurably(); !durable) {
            engine::Log::Error(
                "PersistenceObject: going to the background with the game's state "
                "not all on the disk: " +
                durable.error());
        }
        // After the save: the notifications tell of the lives and rewards the profile now holds.
        NotificationsManager::SetLocalNotificationsOnApplicationPause();
        return;
    }
    runTimestamp = engine().wallClock().Now();
    applicationPaused = false;
    DatabaseManager::instance().mustCheckProfileOnServer = true;
    NotificationsManager::CancelLocalNotificationsWhenApplicationDidBecomeActive();
}
