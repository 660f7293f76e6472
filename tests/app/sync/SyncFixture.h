#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/FirebaseManager.h"
#include "app/ProfileManager.h"
#include "app/sync/DatabaseManager.h"
#include "app/sync/TransactionsQueueFile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Log.h"
#include "meta/MissionsManager.h"
#include "meta/daily/DaylyRewardsSetsManager.h"
#include "services/ScopedService.h"
#include "services/ServiceHub.h"
#include "services/backend/FakeBackendService.h"
#include "services/social/FakeSocialNetwork.h"
#include "tests/support/ServiceFakes.h"
#include "tests/support/SyncReset.h"

namespace sync_test {

using nlohmann::json;
using services::backend::BackendUser;
using services::backend::FakeBackendService;

inline const BackendUser kAnn{"uid-ann", "Ann"};
inline const BackendUser kBo{"uid-bo", "Bo"};

// The sync step as the application object runs it, late in every frame.
class SyncStep final : public engine::Behaviour {
protected:
    void LateUpdate() override { DatabaseManager::instance().Update(); }
};

// A player signed in as Ann on a device whose backend is the scriptable fake (with Ann's
// session kept) and whose social network is the fake: the profile online as Ann, a new empty
// queue with the server's profile not checked yet, the backend client ready and signed in as
// its listener says, the daily-reward sets loaded and the sync's log lines kept. The sync step
// runs late in every frame the runner steps.
//
// Every test of it checks, as it ends, that the backend never had two calls at once.
class SyncFixture : public ::testing::Test {
public:
    SyncFixture()
        : backendScope_(&services::ServiceHub::SetBackend, Own(backend)),
          socialScope_(&services::ServiceHub::SetSocial, Own(social)) {
        engine::Log::SetStderrEnabled(false);
        ProfileManager::instance().ClearProfile();
        Profile& p = profile();
        p.onlineProfile = true;
        p.onlineProfileId = kAnn.userId;
        testing_support::ResetSyncManager();
        DaylyRewardsSetsManager::LoadSets();
        MissionsManager::missionsList = MissionsList();
        MissionsManager::rewardsList = RewardsSetsList();
        backend->SignInAs(kAnn);
        backend->SetSignedIn(kAnn);
        backend->SetAuthStateListener(
            [](bool signedIn) { FirebaseManager::instance().authenticated = signedIn; });
        FirebaseManager::instance().SetForTests(true, true);
        social->SetLoggedIn(true);
        runner.engine().CreateObject("SyncStep")->AddComponent<SyncStep>();
        sink_ = engine::Log::AddSink([this](engine::Log::Level, std::string_view text) {
            if (text.starts_with("DatabaseManager: ")) {
                logged.emplace_back(text.substr(17));
            }
        });
    }
    ~SyncFixture() override {
        EXPECT_TRUE(backend->overlaps().empty())
            << "two backend calls at once: " << backend->overlaps().front();
        engine::Log::RemoveSink(sink_);
        engine::Log::SetStderrEnabled(true);
        DatabaseManager::logingEnabled = false;
        FirebaseManager::instance().SetForTests(false, false);
        testing_support::ResetSyncManager();
        ProfileManager::instance().ClearProfile();
    }

    static Profile& profile() { return ProfileManager::instance().profile; }
    static TransactionsQueue& queue() { return DatabaseManager::instance().transactions; }
    static std::string Ann() { return kAnn.userId; }

    // Frames until the driver has nothing under way (no chain, no call, no sign-in), at
    // most `maxFrames`; then one more, so that the step has looked again.
    bool Settle(uint64_t maxFrames = 600) {
        const bool idle = runner.RunUntil(
            [this] { return !sync.busy && !sync.signingIn && sync.callsInFlight == 0; }, maxFrames);
        runner.Step();
        return idle && !sync.busy;
    }

    // Ann's profile on the server, from the whole forms; returns its stamp.
    int64_t PutOnServer(const json& profileData, const json& levelsData = json::object(),
                        const std::string& userId = kAnn.userId) {
        const auto answer = backend->server().PutProfile(userId, profileData, levelsData);
        EXPECT_TRUE(answer.ok) << answer.error;
        return backend->server().SaveTimestamp(userId);
    }
    static json ProfileData(int coins = 100, int mana = 200) {
        json data = services::backend::FakeProfileServer::NewProfileData();
        data["coins"] = coins;
        data["mana"] = mana;
        return data;
    }
    // Another device on Ann's account stores an update.
    void SecondDeviceUpdates(const json& profileData, const json& levelsData = json::object()) {
        const auto answer = backend->server().Handle(
            "UpdateProfile",
            {{"profileData", profileData}, {"levelsData", levelsData}, {"maxLevel", 0}}, Ann());
        EXPECT_TRUE(answer.ok) << answer.error;
    }
    json ServerProfile(const std::string& userId = kAnn.userId) const {
        return backend->server().Download(userId).at("profileData");
    }

    engine::TempDataFolder folder;
    testing_support::ServiceFakes fakes;
    FakeBackendService* backend = nullptr;
    services::social::FakeSocialNetwork* social = nullptr;

private:
    template <class T>
    static std::unique_ptr<T> Own(T*& raw) {
        auto owned = std::make_unique<T>();
        raw = owned.get();
        return owned;
    }
    services::ScopedService<services::backend::BackendService> backendScope_;
    services::ScopedService<services::social::SocialNetwork> socialScope_;
    int sink_ = 0;

public:
    engine::HeadlessRunner runner;
    DatabaseManager& sync = DatabaseManager::instance();
    // The sync's lines without their "DatabaseManager: " prefix.
    std::vector<std::string> logged;
};

}  // namespace sync_test
