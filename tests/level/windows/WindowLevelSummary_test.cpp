#include "level/windows/WindowLevelSummary.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/Fader.h"
#include "app/ProfileManager.h"
#include "app/SoundManager.h"
#include "common/Enums.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "level/display/StarMissionTrail.h"
#include "level/windows/LevelSummaryLook.h"
#include "meta/MissionsManager.h"
#include "meta/missions/MissionIndicator.h"
#include "tests/support/LevelSceneHarness.h"

namespace {

using testing_support::LevelSceneHarness;

const engine::DateTime kNow(2024, 3, 5, 14, 30, 0, engine::DateTimeKind::Local);

constexpr const char* kLevel =
    "objective: 1 99\n"
    "1 2 3 4 1 2 3 4\n2 3 4 1 2 3 4 1\n3 4 1 2 3 4 1 2\n4 1 2 3 4 1 2 3\n"
    "1 2 3 4 1 2 3 4\n2 3 4 1 2 3 4 1\n3 4 1 2 3 4 1 2\n4 1 2 3 4 1 2 3\n";

// Frames of the window's opening clip and of a star's 600 ms, with a frame to spare.
constexpr int kOpeningFrames = 26;
constexpr int kStarFrames = 37;

// The level scene as the game builds it, on an upright screen, with a level being played
// behind the window, a curtain, a sound manager whose clips are named after their slots and a
// recorder of what they played.
class WindowLevelSummaryTest : public ::testing::Test {
protected:
    WindowLevelSummaryTest() {
        h.runner().SetWallClock(kNow);
        h.Start(kLevel, 33);
        engine::Engine::BuildScope scope(engine());
        auto* made = SoundManager::CreateObject(engine())->GetComponent<SoundManager>();
        made->switches = {[] { return true; }, [] { return true; }};
        using Slot = engine::AudioClipHandle SoundManager::*;
        const std::pair<Slot, const char*> slots[] = {
            {&SoundManager::uiButton, "uiButton"},
            {&SoundManager::windowApear, "windowApear"},
            {&SoundManager::levelSummaryWindow, "levelSummaryWindow"},
            {&SoundManager::levelSummaryStar1, "levelSummaryStar1"},
            {&SoundManager::levelSummaryStar2, "levelSummaryStar2"},
            {&SoundManager::levelSummaryStar3, "levelSummaryStar3"},
        };
        for (const auto& [slot, name] : slots) {
            made->*slot = engine::AudioClip::Create(name, 0.1f);
        }
        Fader::CreateObject(engine(), false);
        engine().scenes().Register(WindowLevelSummary::kMapScene, [](engine::Engine&) {});
    }
    ~WindowLevelSummaryTest() override {
        ProfileManager::instance().ClearProfile();
        MissionsManager::rewardsList = {};
    }

    engine::Engine& engine() { return h.engine(); }
    GameController& game() { return h.game(); }
    WindowLevelSummary& summary() { return *game().levelSummaryScript; }
    static Profile& profile() { return ProfileManager::instance().profile; }

    // A mission of `type` that the level was started with, at `progress`.
    void StartMission(MISSION_TYPE type, std::array<int32_t, 3> tresholds, int32_t progress) {
        Profile& p = profile();
        p.missionType = static_cast<int32_t>(type);
        p.missionId = 3;
        p.missionRewardsSets = {1, 2, 3};
        p.missionTresholds = tresholds;
        p.actMissionValue = progress;
        p.missionEndTimestamp = kNow + engine::TimeSpan::FromHours(2);
        p.missionSuccess = false;
        game().isMissionActive = true;
    }

    void Open(int level, bool firstPass, int starsOld, int starsNew, int points, int best,
              int bestStars, int oldBest) {
        summary().Prepare(level, firstPass, starsOld, starsNew, points, best, bestStars, oldBest);
        game().levelSummaryWindow->SetActive(true);
        h.runner().Step();
    }

    // The clips played since the last call whose names start so, oldest first.
    std::vector<std::string> Played(const std::string& prefix) {
        std::vector<std::string> played;
        for (const std::string& clip : recorder->PlayedClips()) {
            if (clip.rfind(prefix, 0) == 0) {
                played.push_back(clip);
            }
        }
        recorder->Clear();
        return played;
    }

    std::string Text(const engine::Ref<engine::ui::Text>& text) { return text->PlainText(); }
    static bool Shown(const engine::GameObject* object) { return object->activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return Shown(object.get()); }
    static bool Shown(const engine::Ref<engine::ui::Text>& text) {
        return Shown(&text->gameObject());
    }
    int StarsShown() {
        int shown = 0;
        for (const auto& star : summary().star) {
            shown += Shown(star) ? 1 : 0;
        }
        return shown;
    }
    std::vector<StarMissionTrail*> Trails() {
        std::vector<StarMissionTrail*> trails;
        for (engine::Transform* child : summary().transform().children()) {
            if (auto* trail = child->gameObject().GetComponent<StarMissionTrail>()) {
                trails.push_back(trail);
            }
        }
        return trails;
    }

    engine::ScopedAudioRecorder recorder;
    LevelSceneHarness h;
};

// Below the best the best score shows with the level's small stars; a score level with an
// earlier best, or above it, shows the record badge and the best it beat; the level's first score
// shows only the big badge.
TEST_F(WindowLevelSummaryTest, TheRecordShowsAsTheScoreStandsToTheBest) {
    struct Case {
        const char* what;
        int points, best, oldBest;
        bool bestShown, badge, bigBadge;
    };
    const Case cases[] = {
        {"below the best", 5430, 6000, 6000, true, false, false},
        {"equal to an earlier best", 6000, 6000, 6000, false, true, false},
        {"above the best", 7200, 7200, 6000, false, true, false},
        {"the first score", 5430, 5430, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(12, false, 1, 2, c.points, c.best, 2, c.oldBest);
        WindowLevelSummary& s = summary();
        EXPECT_EQ(Text(s.headerText), "Level 12");
        EXPECT_EQ(Text(s.points), std::to_string(c.points));
        EXPECT_EQ(Shown(s.bestScore), c.bestShown);
        EXPECT_EQ(Shown(s.bestStarsContainer), c.bestShown);
        EXPECT_EQ(Shown(s.newHighscore), c.badge);
        EXPECT_EQ(Shown(s.lastBestScore), c.badge);
        EXPECT_EQ(Shown(s.newHighscoreBig), c.bigBadge);
        EXPECT_EQ(Text(s.bestScore), "Best Score: " + std::to_string(c.best));
        EXPECT_EQ(Text(s.lastBestScore), "Old Score: " + std::to_string(c.oldBest));
        // The small best stars: two of the three.
        EXPECT_TRUE(s.bestStars[0]->activeSelf());
        EXPECT_TRUE(s.bestStars[1]->activeSelf());
        EXPECT_FALSE(s.bestStars[2]->activeSelf());
        game().levelSummaryWindow->SetActive(false);
    }
}

// Once the window has fallen in the stars come one at a time, 600 ms apart, each with its clip
// and its sound; the window came with its own sound, not every window's.
TEST_F(WindowLevelSummaryTest, TheStarsComeOneAtATime600MsApart) {
    Open(12, true, 0, 3, 9000, 9000, 3, 0);
    EXPECT_EQ(Played("levelSummaryWindow"), std::vector<std::string>{"levelSummaryWindow"});
    EXPECT_TRUE(Played("windowApear").empty());
    std::array<int, 3> revealedAt{-1, -1, -1};
    for (int frame = 1; frame <= kOpeningFrames + 3 * kStarFrames; ++frame) {
        for (size_t i = 0; i < 3; ++i) {
            if (revealedAt[i] < 0 && Shown(summary().star[i])) {
                revealedAt[i] = frame;
                EXPECT_TRUE(
                    summary().starAnimation[i]->IsPlaying(LevelSummaryLook::kStarAppearClip));
                EXPECT_EQ(StarsShown(), static_cast<int>(i) + 1) << "one at a time";
            }
        }
        h.runner().Step();
    }
    EXPECT_GT(revealedAt[0], 20) << "after the window's opening clip";
    EXPECT_LE(revealedAt[0], kOpeningFrames);
    EXPECT_NEAR(revealedAt[1] - revealedAt[0], 36, 1);
    EXPECT_NEAR(revealedAt[2] - revealedAt[1], 36, 1);
    EXPECT_EQ(
        Played("levelSummaryStar"),
        (std::vector<std::string>{"levelSummaryStar1", "levelSummaryStar2", "levelSummaryStar3"}));
    EXPECT_FALSE(summary().StarsRunning());
}

// The win is reported to the mission once, when the stars are out, and only for a level that
// was started with a mission running; the indicator shows only then. A win without stars is
// reported as soon as the window has fallen in.
TEST_F(WindowLevelSummaryTest, TheMissionHearsOfTheWinOnceAndOnlyWhenTheLevelHadOne) {
    struct Case {
        const char* what;
        bool missionAtStart;
        int stars;
        int reportedBy;  // frames after opening; 0: never
    };
    const Case cases[] = {
        {"three stars", true, 3, kOpeningFrames + 3 * kStarFrames},
        {"no star", true, 0, kOpeningFrames},
        {"no mission at the start", false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartMission(MISSION_TYPE::PASS_LEVELS, {5, 10, 15}, 2);
        game().isMissionActive = c.missionAtStart;
        Open(12, true, 0, c.stars, 100, 100, c.stars, 0);
        EXPECT_EQ(Shown(summary().missionIndicator), c.missionAtStart);
        const MissionIndicator* indicator = summary().missionIndicatorScript.get();
        ASSERT_NE(indicator, nullptr);
        if (c.missionAtStart) {
            EXPECT_EQ(indicator->actValue, 2) << "the progress before the level";
            h.runner().Step(c.reportedBy - 8);
            EXPECT_EQ(profile().actMissionValue, 2) << "not before the stars are out";
            h.runner().Step(8);
            EXPECT_EQ(profile().actMissionValue, 3);
            EXPECT_FALSE(summary().checkMission);
            EXPECT_TRUE(indicator->animate) << "the indicator rises to the new value";
        }
        h.runner().Step(200);
        EXPECT_EQ(profile().actMissionValue, c.missionAtStart ? 3 : 2) << "once at most";
        game().levelSummaryWindow->SetActive(false);
    }
}

// In a mission that collects stars, each star the level did not have before flies to the
// indicator's mission icon: from one star won before to three now, stars 2 and 3. The trail is
// drawn where its way through the world says, and ends circling the icon.
TEST_F(WindowLevelSummaryTest, OnlyTheNewStarsFlyToAStarMission) {
    StartMission(MISSION_TYPE::COLLECT_STARS, {5, 10, 15}, 0);
    Open(12, false, 1, 3, 9000, 9000, 3, 4000);
    const auto starShown = [&](size_t i) {
        return h.runner().RunUntil([&] { return Shown(summary().star[i]); }, 120);
    };
    ASSERT_TRUE(starShown(0));
    EXPECT_TRUE(Trails().empty()) << "star 1 was the level's already";
    ASSERT_TRUE(starShown(1));
    EXPECT_EQ(Trails().size(), 1u);
    ASSERT_TRUE(starShown(2));
    const std::vector<StarMissionTrail*> trails = Trails();
    ASSERT_EQ(trails.size(), 2u);
    EXPECT_EQ(&trails[0]->sourceObject->gameObject(), summary().star[1].get());
    EXPECT_EQ(&trails[1]->sourceObject->gameObject(), summary().star[2].get());
    engine::ui::RectTransform* target = summary().missionIndicatorTargetAnchor.get();
    ASSERT_NE(target, nullptr);
    for (StarMissionTrail* trail : trails) {
        EXPECT_EQ(trail->targetObject.get(), target);
    }
    h.runner().Step(60);
    // Laid out as the trails now stand (the canvases lay out before the frame's updates).
    engine::ui::Canvas::ForceUpdateCanvases();
    const engine::Vector3 icon = target->worldCenter();
    for (StarMissionTrail* trail : trails) {
        EXPECT_EQ(trail->step, 1) << "arrived";
        const engine::Vector3 at = trail->WorldPosition();
        EXPECT_NEAR(std::hypot(at.x - icon.x, at.y - icon.y), 0.5f * trail->unit, 1e-3f);
        const engine::Vector3 screen = engine().camera().WorldToScreenPoint(at);
        const engine::Vector2 drawn =
            trail->gameObject().GetComponent<engine::ui::RectTransform>()->screenCenter();
        EXPECT_NEAR(drawn.x, screen.x, 1.0f);
        EXPECT_NEAR(drawn.y, screen.y, 1.0f);
    }
    EXPECT_EQ(profile().actMissionValue, 2);

    // Another kind of mission sends no star.
    game().levelSummaryWindow->SetActive(false);
    StartMission(MISSION_TYPE::PASS_LEVELS, {5, 10, 15}, 0);
    const size_t before = Trails().size();
    Open(12, true, 0, 3, 9000, 9000, 3, 0);
    h.runner().Step(kOpeningFrames + 3 * kStarFrames);
    EXPECT_EQ(Trails().size(), before);
}

// Continue does nothing while the stars come or the indicator rises (and no click); once all
// stands still it clicks and the curtain takes the player to the map.
TEST_F(WindowLevelSummaryTest, ContinueWaitsForTheStarsAndTheIndicator) {
    StartMission(MISSION_TYPE::COLLECT_STARS, {5, 10, 15}, 0);
    Open(12, true, 0, 3, 9000, 9000, 3, 0);
    const MissionIndicator& indicator = *summary().missionIndicatorScript;
    Played("");
    bool sawStars = false;
    bool sawIndicator = false;
    int frame = 0;
    for (; frame < 400 && Fader::instance()->sceneToLoad.empty(); ++frame) {
        const bool stars = summary().StarsRunning();
        const bool rising = indicator.Animate();
        summary().ContinueClicked();
        if (!Fader::instance()->sceneToLoad.empty()) {
            EXPECT_FALSE(stars);
            EXPECT_FALSE(rising);
            EXPECT_FALSE(summary().checkMission);
            break;
        }
        sawStars |= stars;
        sawIndicator |= rising && !stars;
        EXPECT_TRUE(Played("uiButton").empty()) << "a press not taken is silent";
        h.runner().Step();
    }
    EXPECT_TRUE(sawStars);
    EXPECT_TRUE(sawIndicator);
    EXPECT_EQ(Fader::instance()->sceneToLoad, WindowLevelSummary::kMapScene);
    EXPECT_EQ(Played("uiButton").size(), 1u);
    summary().ContinueClicked();
    EXPECT_TRUE(Played("uiButton").empty()) << "taken once";
    ASSERT_TRUE(h.runner().RunUntil(
        [&] { return engine().scenes().activeScene() == WindowLevelSummary::kMapScene; }, 60));
}

// The continue button on the panel takes the tap and plays the click once the summary is done.
TEST_F(WindowLevelSummaryTest, TheContinueButtonTakesTheTap) {
    Open(12, true, 0, 1, 100, 100, 1, 0);
    h.runner().Step(kOpeningFrames + kStarFrames + 1);
    engine::GameObject* button = summary().gameObject().FindChild("Area/Panel/Continue");
    ASSERT_NE(button, nullptr);
    Played("");
    h.runner().TapAtScreen(button->GetComponent<engine::ui::RectTransform>()->screenCenter());
    EXPECT_EQ(Fader::instance()->sceneToLoad, WindowLevelSummary::kMapScene);
    EXPECT_EQ(Played("uiButton").size(), 1u);
}

// The window's area takes its anchor from the screen's shape, and follows when the screen turns;
// in either shape, with the mission or without, the panel's parts stand on the screen apart from
// one another.
TEST_F(WindowLevelSummaryTest, TheLayoutFollowsTheScreensShape) {
    for (const bool mission : {false, true}) {
        SCOPED_TRACE(mission ? "with the mission" : "without");
        if (mission) {
            StartMission(MISSION_TYPE::COLLECT_STARS, {5, 10, 15}, 0);
        } else {
            game().isMissionActive = false;
        }
        engine().screen().SetSize(540, 960);
        Open(12, true, 0, 3, 9000, 9000, 3, 0);
        h.runner().Step(kOpeningFrames);  // fallen in
        for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            engine().screen().SetSize(width, height);
            h.runner().Step(2);
            const bool landscape = width > height;
            EXPECT_EQ(summary().lastGuiMode,
                      landscape ? GUI_MODE::LANDSCAPE_NARROW : GUI_MODE::PORTRAIT);
            EXPECT_EQ(summary().area->anchorMin(), landscape
                                                       ? WindowLevelSummary::kAreaAnchorLandscape
                                                       : WindowLevelSummary::kAreaAnchorPortrait);
            std::vector<std::string> parts = {"Stars", "Info", "Continue"};
            if (mission) {
                parts.emplace_back("Mission");
            }
            std::vector<engine::Rect> rects;
            for (const std::string& name : parts) {
                engine::GameObject* part = summary().gameObject().FindChild("Area/Panel/" + name);
                ASSERT_NE(part, nullptr) << name;
                const engine::Rect r =
                    part->GetComponent<engine::ui::RectTransform>()->screenRect();
                EXPECT_GE(r.x, 0.0f) << name;
                EXPECT_GE(r.y, 0.0f) << name;
                EXPECT_LE(r.x + r.width, static_cast<float>(width)) << name;
                EXPECT_LE(r.y + r.height, static_cast<float>(height)) << name;
                rects.push_back(r);
            }
            for (size_t i = 0; i < rects.size(); ++i) {
                for (size_t k = i + 1; k < rects.size(); ++k) {
                    const engine::Rect& a = rects[i];
                    const engine::Rect& b = rects[k];
                    const bool apart = a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f ||
                                       a.y + a.height <= b.y + 0.5f || b.y + b.height <= a.y + 0.5f;
                    EXPECT_TRUE(apart) << parts[i] << " and " << parts[k];
                }
            }
        }
        game().levelSummaryWindow->SetActive(false);
    }
}

}  // namespace
