#include "level/windows/WindowLevelFailed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/AdsManager.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/TimeEventsManager.h"
#include "app/sync/DatabaseManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/TempDataFolder.h"
#include "engine/render/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/windows/LevelFailedLook.h"
#include "meta/start/StartWindowLook.h"
#include "meta/start/WindowStartLevelNewCG.h"
#include "services/ads/AdCallback.h"
#include "tests/support/ApplicationReset.h"
#include "tests/support/ServiceFakes.h"

namespace {

using services::ads::AdCallback;
using services::ads::AdKind;
using Lines = std::vector<std::string>;
using Slots = std::array<std::string, WindowLevelFailed::kHearts>;

// A window that only opens and closes, in the get-lives window's place.
class PlainWindow : public engine::ui::Window {};

// The window as the level scene builds it, with the level scene's start window to try again in
// and a plain window in the get-lives window's place, over the test's own data folder and fake
// services: a headless engine with its wall clock set, the application object on a new profile
// (online, so that mana reaches the sync queue), the ads manager over the fake ad service and a
// sound manager whose click is recorded. The application object holds the active level; it is
// switched off so that the lives timer waits for the test, which refills lives itself.
class WindowLevelFailedTest : public ::testing::Test {
protected:
    static inline const engine::DateTime kNow{2024, 6, 1, 12, 0, 0};

    WindowLevelFailedTest() {
        runner.SetWallClock(kNow);
        testing_support::ResetApplicationState();
        PersistenceObject::CreateObject(engine(), {});
        runner.Step();
        PersistenceObject::instance()->gameObject().SetActive(false);
        profile().onlineProfile = true;
        engine::Engine::BuildScope scope(engine());
        AdsManager::CreateObject(engine());
        auto* sound = SoundManager::CreateObject(engine())->GetComponent<SoundManager>();
        sound->switches = {[] { return true; }, [] { return true; }};
        sound->uiButton = engine::AudioClip::Create("uiButton", 1.0f);
        auto* canvas = engine().CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
        window = LevelFailedLook::Build(engine(), canvas->transform())
                     ->GetComponent<WindowLevelFailed>();
        start = StartWindowLook::BuildLevelSceneWindow(engine(), canvas->transform());
        other = engine().CreateObject("GetLives", &canvas->transform());
        other->AddComponent<engine::ui::RectTransform>()->Stretch();
        other->AddComponent<PlainWindow>();
        other->SetActive(false);
        window->getLivesWindow = other;
        window->startLevelWindow = &start->gameObject();
        Player(13, 0, 3);
    }
    ~WindowLevelFailedTest() override {
        ProfileManager::instance().ClearProfile();
        testing_support::ResetSyncManager();
    }

    engine::Engine& engine() { return runner.engine(); }
    Profile& profile() { return ProfileManager::instance().profile; }
    AdsManager& ads() { return *AdsManager::instance(); }
    services::ads::FakeAdService& adService() { return *fakes.adService; }
    Lines analytics() const { return fakes.analytics->Lines("eventAnalytics"); }
    int clicks() const {
        const std::vector<std::string> played = recorder->PlayedClips();
        return static_cast<int>(std::count(played.begin(), played.end(), "uiButton"));
    }
    void Forget() {
        recorder->Clear();
        fakes.analytics->Clear();
    }
    // Switched on and its first frame run.
    void Open(engine::ui::Window* shown) {
        shown->gameObject().SetActive(true);
        runner.Step();
    }
    void VideoReady() { adService().SetLoaded(AdKind::RewardedVideo, true); }
    // The video on screen ends as `callbacks` say; the window hears of it in the next frame.
    void EndVideo(const std::vector<AdCallback>& callbacks) {
        adService().Deliver(callbacks);
        runner.Step();
    }

    PersistenceObject& app() { return *PersistenceObject::instance(); }

    // The active level, the player's mana and lives, the last life lost `secondsAgo` ago.
    void Player(int level, int mana, int lives, int secondsAgo = 0) {
        app().levelNumber = level;
        profile().mana = mana;
        profile().lives = lives;
        profile().loseLiveTimestamp = kNow - engine::TimeSpan(0, 0, 0, secondsAgo);
    }

    // Closes whatever is open and lets it fade out.
    void CloseAll() {
        for (engine::ui::Window* shown :
             std::initializer_list<engine::ui::Window*>{window, start}) {
            shown->Close();
        }
        other->SetActive(false);
        runner.Step(30);
    }

    // Which buttons show: 'A' the try-again button alone, 'T' the one beside the offer, 'V'
    // the video offer.
    std::string Buttons() const {
        std::string shown;
        shown += window->tryAgainButtonAlone->activeSelf() ? "A" : "";
        shown += window->tryAgainButton->activeSelf() ? "T" : "";
        shown += window->tryAgainButtonBooster->activeSelf() ? "V" : "";
        return shown;
    }

    // Each heart slot as it shows: "H" for a full heart, then the text beside it when shown.
    Slots HeartSlots() const {
        Slots slots;
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i] = window->lives[i]->activeSelf() ? "H" : "";
            if (window->livesTextGO[i]->activeSelf()) {
                slots[i] += window->livesText[i]->text();
            }
        }
        return slots;
    }

    bool Shown(const std::vector<engine::Ref<engine::GameObject>>& view) const {
        for (const auto& object : view) {
            if (!object->activeSelf()) {
                return false;
            }
        }
        return !view.empty();
    }

    engine::TempDataFolder dataFolder;
    engine::ScopedAudioRecorder recorder;
    testing_support::ServiceFakes fakes;  // before the engine: the ads manager lets go first
    engine::HeadlessRunner runner;
    WindowLevelFailed* window = nullptr;
    WindowStartLevelNewCG* start = nullptr;
    engine::GameObject* other = nullptr;
};

// The video offer is made when a video is ready, the player cannot afford the extra-moves
// booster and the level has reached it; else the try-again button stands alone.
TEST_F(WindowLevelFailedTest, TheVideoOfferNeedsAVideoTooLittleManaAndTheBoostersLevel) {
    struct Case {
        const char* name;
        int level;
        int mana;
        bool video;
        const char* buttons;
    };
    const Case cases[] = {{"level 12, 0 mana", 12, 0, true, "A"},
                          {"level 13, 89 mana", 13, 89, true, "TV"},
                          {"level 13, 90 mana", 13, 90, true, "A"},
                          {"no video loaded", 13, 0, false, "A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player(c.level, c.mana, 3);
        adService().SetLoaded(AdKind::RewardedVideo, c.video);
        Open(window);
        EXPECT_EQ(Buttons(), c.buttons);
        EXPECT_EQ(window->levelText->PlainText(), "Level " + std::to_string(c.level));
        CloseAll();
    }
}

// The hearts the player has, and beside the first empty slot what is left of the refill
// period; at five lives no countdown at all.
TEST_F(WindowLevelFailedTest, TheHeartsAndTheCountdownBesideTheNextSlot) {
    struct Case {
        const char* name;
        int lives;
        int secondsAgo;
        Slots slots;
    };
    const Case cases[] = {{"five lives", 5, 0, {"H", "H", "H", "H", "H"}},
                          {"two lives, lost 100 s ago", 2, 100, {"H", "H", "13:20", "", ""}},
                          {"no life, lost just now", 0, 0, {"15:00", "", "", "", ""}},
                          {"two lives, the timer late", 2, 1000, {"H", "H", "00:00", "", ""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player(13, 200, c.lives, c.secondsAgo);
        Open(window);
        EXPECT_TRUE(Shown(window->heartsView));
        EXPECT_FALSE(Shown(window->unlimitedView));
        EXPECT_EQ(HeartSlots(), c.slots);
        CloseAll();
    }

    // The late timer brings its life: the third heart pops in, the countdown moves on a slot
    // and runs from the part of the period already gone.
    Player(13, 200, 2, 1000);
    Open(window);
    TimeEventsManager::UpdateLives();
    runner.Step();
    EXPECT_EQ(HeartSlots(), (Slots{"H", "H", "H", "13:20", ""}));
    EXPECT_TRUE(window->livesAnimation[2]->IsPlaying(WindowLevelFailed::kHeartClip));
    EXPECT_FALSE(window->livesAnimation[1]->isPlaying());
    runner.AdvanceWallClock(engine::TimeSpan(0, 0, 0, 1));
    runner.Step();
    EXPECT_EQ(HeartSlots(), (Slots{"H", "H", "H", "13:19", ""}));
}

// Unlimited lives show as the infinity sign with their hours, minutes and seconds, and let the
// player try again with no life counted; once they end, the hearts are back and, with no life
// left, trying again goes to the get-lives window.
TEST_F(WindowLevelFailedTest, UnlimitedLivesShowTheirTimeAndLetThePlayerTryAgain) {
    Player(13, 200, 0);
    profile().unlimitedLivesTimestamp = kNow + engine::TimeSpan(0, 1, 2, 3);
    Open(window);
    EXPECT_FALSE(Shown(window->heartsView));
    EXPECT_TRUE(Shown(window->unlimitedView));
    EXPECT_EQ(window->infinityText->text(), "01:02:03");
    window->TryAgainClicked();
    EXPECT_TRUE(window->closeing);
    EXPECT_TRUE(start->gameObject().activeSelf());
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(start->levelNumber, 13);
    CloseAll();

    profile().unlimitedLivesTimestamp = kNow + engine::TimeSpan(0, 0, 0, 5);
    Open(window);
    EXPECT_EQ(window->infinityText->text(), "00:00:05");
    runner.AdvanceWallClock(engine::TimeSpan(0, 0, 0, 5));
    runner.Step();
    EXPECT_TRUE(Shown(window->heartsView));
    EXPECT_FALSE(Shown(window->unlimitedView));
    EXPECT_EQ(HeartSlots(), (Slots{"14:55", "", "", "", ""}));
    window->TryAgainClicked();
    EXPECT_TRUE(other->activeSelf());
    EXPECT_FALSE(start->gameObject().activeSelf());
}

// With no life left both try-again buttons lead to the get-lives window, and the video is not
// shown.
TEST_F(WindowLevelFailedTest, WithoutALifeBothButtonsLeadToTheGetLivesWindow) {
    VideoReady();
    for (const bool booster : {false, true}) {
        SCOPED_TRACE(booster ? "the video offer" : "try again");
        Player(13, 0, 0);
        Open(window);
        ASSERT_EQ(Buttons(), "TV");
        Forget();
        if (booster) {
            window->TryAgainBoosterClicked();
        } else {
            window->TryAgainClicked();
        }
        EXPECT_TRUE(window->closeing);
        EXPECT_TRUE(other->activeSelf());
        EXPECT_FALSE(start->gameObject().activeSelf());
        EXPECT_EQ(clicks(), 1);
        CloseAll();
    }
    EXPECT_TRUE(adService().shows().empty());
}

// The reward comes once the video has finished and closed: 90 mana saved and queued, and the
// start window with the extra-moves booster picked from the raised mana. Until the video has
// closed the window refuses every press; a video closed before its end gives nothing.
TEST_F(WindowLevelFailedTest, TheRewardComesOnlyAfterTheVideoFinishedAndClosed) {
    adService().SetPredictedEcpm(AdKind::RewardedVideo, 2.5);
    VideoReady();
    Player(13, 10, 3);
    Open(window);
    ads().firstShow = true;
    Forget();
    window->TryAgainBoosterClicked();
    EXPECT_EQ(adService().placementsShown(AdKind::RewardedVideo), Lines{"Retry_Plus3Moves"});
    EXPECT_TRUE(window->Block());
    EXPECT_FALSE(ads().firstShow) << "the video stamps the interstitial timer";
    EXPECT_EQ(clicks(), 1);

    const uint64_t saves = ProfileManager::instance().saves();
    EndVideo({AdCallback::RewardedVideoFinished});
    EXPECT_EQ(
        analytics(),
        (Lines{
            R"(eventAnalytics.customEvent RewardedVideoWatched {"PlacementId":"Retry_Plus3Moves"})",
            R"(eventAnalytics.virtualPurchase {"amount":1,"currency":"Ads","itemId":"Retry_Plus3Moves","itemType":"RewardedVideo","price":250})"}));
    Forget();
    window->TryAgainClicked();
    window->TryAgainBoosterClicked();
    window->CloseClicked();
    runner.Step(3);
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(window->closeing);
    EXPECT_EQ(profile().mana, 10);
    EXPECT_FALSE(start->gameObject().activeSelf());

    EndVideo({AdCallback::RewardedVideoClosed});
    EXPECT_FALSE(window->Block());
    EXPECT_EQ(profile().mana, 100);
    EXPECT_GT(ProfileManager::instance().saves(), saves);
    EXPECT_EQ(DatabaseManager::instance().transactions.mana, 90);
    EXPECT_TRUE(window->closeing);
    ASSERT_TRUE(start->gameObject().activeSelf());
    EXPECT_EQ(start->boosterSelected, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(start->mana, 10) << "the booster's price comes off the start window's preview";
    EXPECT_EQ(clicks(), 0);
    CloseAll();

    // Closed before its end: nothing, and a finish reported after it does not count either.
    Open(window);
    window->TryAgainBoosterClicked();
    EndVideo({AdCallback::RewardedVideoClosed});
    EndVideo({AdCallback::RewardedVideoFinished});
    runner.Step();
    EXPECT_FALSE(window->Block());
    EXPECT_FALSE(window->closeing);
    EXPECT_EQ(profile().mana, 100);
    EXPECT_EQ(DatabaseManager::instance().transactions.mana, 90);
    EXPECT_FALSE(start->gameObject().activeSelf());
}

// A video that will not show, fails on screen, or never reports closed ends as a closed one:
// the window takes presses again, without a reward.
TEST_F(WindowLevelFailedTest, AVideoThatFailsOrNeverClosesLetsTheWindowGo) {
    struct Case {
        const char* name;
        bool accepted;
        std::vector<AdCallback> callbacks;
        double waitSeconds;
    };
    const Case cases[] = {
        {"the show is refused", false, {}, 0.0},
        {"the show fails", true, {AdCallback::RewardedVideoShowFailed}, 0.0},
        {"the video never closes", true, {}, AdsManager::kRewardedVideoCloseTimeLimitSeconds}};
    VideoReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player(13, 0, 3);
        adService().SetShowAccepted(AdKind::RewardedVideo, c.accepted);
        Open(window);
        window->TryAgainBoosterClicked();
        ASSERT_TRUE(window->Block());
        adService().Deliver(c.callbacks);
        runner.Step(static_cast<uint64_t>(c.waitSeconds * 60.0) + 1);
        EXPECT_FALSE(window->Block());
        EXPECT_FALSE(window->rewardedVideoWatched);
        window->TryAgainClicked();
        EXPECT_TRUE(window->closeing);
        EXPECT_TRUE(start->gameObject().activeSelf());
        EXPECT_EQ(start->boosterSelected, (std::array<bool, 3>{false, false, false}));
        EXPECT_EQ(profile().mana, 0);
        CloseAll();
    }
}

}  // namespace
