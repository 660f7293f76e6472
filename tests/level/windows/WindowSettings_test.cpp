// The level's settings window in the level scene as the game builds it, with a sound manager
// that reads the player's switches, a curtain, and a map to leave for.
#include "level/windows/WindowSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Fader.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "app/sync/DatabaseManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "level/GameController.h"
#include "tests/support/LevelSceneHarness.h"

namespace {

using testing_support::LevelSceneHarness;

constexpr int kLevel = 37;
constexpr const char* kBoard =
    "objective: 1 10\n"
    "1 2 3 4 1 2 3 4\n2 3 4 1 2 3 4 1\n3 4 1 2 3 4 1 2\n4 1 2 3 4 1 2 3\n"
    "1 2 3 4 1 2 3 4\n2 3 4 1 2 3 4 1\n3 4 1 2 3 4 1 2\n4 1 2 3 4 1 2 3\n";

// Level 37 started on an online profile with three lives.
class WindowSettingsTest : public ::testing::Test {
protected:
    WindowSettingsTest()
        : h(540, 960, [] {
              Profile& p = ProfileManager::instance().profile;
              p.onlineProfile = true;
              p.lives = 3;
          }) {
        engine::Engine& e = h.engine();
        {
            engine::Engine::BuildScope scope(e);
            sound = SoundManager::CreateObject(e)->GetComponent<SoundManager>();
            sound->uiButton = engine::AudioClip::Create("uiButton", 0.5f);
            sound->windowApear = engine::AudioClip::Create("windowApear", 0.5f);
            curtain = Fader::CreateObject(e, false)->GetComponent<Fader>();
        }
        e.scenes().Register(WindowSettings::kMapScene, [](engine::Engine&) {});
        h.Start(kBoard, kLevel);
        EXPECT_TRUE(h.runner().RunUntil([&] { return h.game().IsLevelStarted(); }, 120));
        window = h.game().settingsWindow->GetComponent<WindowSettings>();
    }
    ~WindowSettingsTest() override { ProfileManager::instance().ClearProfile(); }

    void Open() {
        window->gameObject().SetActive(true);
        h.runner().Step(30);
        ASSERT_TRUE(window->isOpen());
        recorder->Clear();
    }
    int Clicks() const {
        const auto played = recorder->PlayedClips();
        return static_cast<int>(std::count(played.begin(), played.end(), "uiButton"));
    }
    // The player's tap on a switch.
    static void Tap(engine::ui::Toggle& toggle) { toggle.OnPointerClick({}); }
    uint64_t Saves() const { return ProfileManager::instance().saves(); }

    engine::ScopedAudioRecorder recorder;
    LevelSceneHarness h;
    SoundManager* sound = nullptr;
    Fader* curtain = nullptr;
    WindowSettings* window = nullptr;
    Profile& profile = ProfileManager::instance().profile;
};

// Showing the switches as they stand writes nothing, whatever they are; the ribbon names the
// level being played.
TEST_F(WindowSettingsTest, OpeningShowsTheSwitchesAndTheLevelAndWritesNothing) {
    for (const auto& [soundOn, musicOn] :
         {std::pair{true, true}, {false, true}, {true, false}, {false, false}}) {
        SCOPED_TRACE(std::to_string(soundOn) + std::to_string(musicOn));
        profile.soundEnabled = soundOn;
        profile.musicEnabled = musicOn;
        const uint64_t saves = Saves();
        Open();
        EXPECT_EQ(window->soundToggle->isOn(), soundOn);
        EXPECT_EQ(window->musicToggle->isOn(), musicOn);
        EXPECT_EQ(window->headerText->text(), "<b>Level 37</b>");
        EXPECT_EQ(Saves(), saves);
        EXPECT_EQ(profile.soundEnabled, soundOn);
        EXPECT_EQ(profile.musicEnabled, musicOn);
        window->CloseClicked();
        h.runner().Step(30);
        ASSERT_FALSE(window->gameObject().activeSelf());
    }
}

// Sound off is saved at once and its click is not heard; back on, it clicks. The switches stay
// on this device: the sync queue hears nothing.
TEST_F(WindowSettingsTest, SwitchingSoundOffIsSavedSilentlyAndBackOnClicks) {
    Open();
    const uint64_t saves = Saves();
    Tap(*window->soundToggle);
    EXPECT_FALSE(profile.soundEnabled);
    EXPECT_TRUE(profile.musicEnabled);
    EXPECT_EQ(Saves(), saves + 1);
    EXPECT_EQ(Clicks(), 0);

    Tap(*window->soundToggle);
    EXPECT_TRUE(profile.soundEnabled);
    EXPECT_EQ(Saves(), saves + 2);
    EXPECT_EQ(Clicks(), 1);

    Tap(*window->musicToggle);
    EXPECT_TRUE(profile.soundEnabled);
    EXPECT_FALSE(profile.musicEnabled);
    EXPECT_EQ(Clicks(), 2);
    EXPECT_FALSE(DatabaseManager::instance().mustSaveTransactions);
}

// Before any move or powerup the level is left through the curtain at once, for nothing.
TEST_F(WindowSettingsTest, QuittingBeforeTheFirstMoveCostsNothing) {
    Open();
    const uint64_t saves = Saves();
    window->QuitLevelClicked();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(curtain->sceneToLoad, WindowSettings::kMapScene);
    EXPECT_EQ(curtain->dPer, 1.0f);
    EXPECT_TRUE(window->isOpen()) << "it stays until the curtain covers it";
    EXPECT_FALSE(window->giveUpWindow->activeSelf());

    ASSERT_TRUE(h.runner().RunUntil([] { return GameController::instance() == nullptr; }, 120));
    EXPECT_EQ(profile.lives, 3);
    EXPECT_EQ(profile.levelStats[kLevel].attempts, 0);
    EXPECT_EQ(Saves(), saves);
}

// Once a move or a powerup was spent, leaving asks first: the give-up window opens in place of
// this one, and a second tap while it fades out does nothing.
TEST_F(WindowSettingsTest, QuittingAfterTheFirstMoveOrPowerupOpensTheGiveUpWindow) {
    for (const bool powerup : {true, false}) {
        SCOPED_TRACE(powerup ? "powerup" : "move");
        GameController& game = h.game();
        game.powerupUsesCount = powerup ? 1 : 0;
        game.wasFirstMove = !powerup;
        Open();
        window->QuitLevelClicked();
        window->QuitLevelClicked();
        EXPECT_EQ(Clicks(), 1);
        EXPECT_TRUE(window->giveUpWindow->activeSelf());
        EXPECT_TRUE(window->closeing);
        EXPECT_EQ(curtain->dPer, 0.0f);
        EXPECT_TRUE(curtain->sceneToLoad.empty());
        h.runner().Step(30);
        EXPECT_FALSE(window->gameObject().activeSelf());
        window->giveUpWindow->SetActive(false);
    }
}

}  // namespace
