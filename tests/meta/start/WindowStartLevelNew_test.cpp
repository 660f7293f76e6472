#include "meta/start/WindowStartLevelNew.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/Fader.h"
#include "app/GameScenes.h"
#include "app/PersistenceObject.h"
#include "app/ProfileManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/LevelManager.h"
#include "meta/mana/WindowBuyMana.h"
#include "meta/missions/MissionIndicator.h"
#include "meta/start/ObjectiveUI.h"
#include "meta/start/StartWindowLook.h"
#include "tests/support/StartWindows.h"

namespace {

using testing_support::StartWindows;

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object.get() != nullptr && object->activeSelf();
}

std::string Hints(const WindowStartLevelNew& window) {
    std::string hints;
    for (const auto& hint : window.boostersTutorial) {
        hints += Shown(hint) ? 'H' : '.';
    }
    return hints;
}

// What the boosters show after the taps, the preview they leave, and whether the last tap sent
// the player to the mana window (with the picks it had and the booster tapped).
TEST(WindowStartLevelNewTest, BoostersFollowTheLevelAndTheManaPreview) {
    struct Case {
        const char* name;
        int level;
        int mana;
        std::vector<int> taps;
        int preview;
        const char* looks;  // see StartWindows::BoosterLook
        const char* hints;
        bool toManaWindow = false;
        std::array<bool, 3> picks{};
    };
    const std::vector<Case> cases = {
        {"level 3: every booster locked", 3, 500, {0, 1, 2}, 500, "LLL", "..."},
        {"level 13: booster 0 pointed out", 13, 200, {}, 200, "PPP", "H.."},
        {"level 4: booster 1 pointed out, 0 and 2 locked", 4, 100, {}, 100, "LPL", ".H."},
        {"level 6 short of mana: no hint, greyed", 6, 50, {}, 50, "LGG", "..."},
        {"level 20: booster 0 picked", 20, 170, {0}, 80, "TPP", "..."},
        {"then booster 1: booster 2 greyed", 20, 170, {0, 1}, 0, "TTG", "..."},
        {"then booster 1 again: back to 80", 20, 170, {0, 1, 1}, 80, "TPP", "..."},
        {"then greyed booster 2: the mana window",
         20,
         170,
         {0, 1, 2},
         0,
         "TTG",
         "...",
         true,
         {true, true, false}},
        {"a hint hidden by a pick stays hidden", 13, 200, {0, 0}, 200, "PPP", "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWindows h;
        h.OpenFor(c.level, StartWindows::Level(1), c.mana);
        for (const int booster : c.taps) {
            h.start().BoosterClicked(booster);
        }
        EXPECT_EQ(h.start().mana, c.preview);
        EXPECT_EQ(h.start().manaLabel->text(), std::to_string(c.preview));
        EXPECT_EQ(StartWindows::BoosterLooks(h.start()), c.looks);
        EXPECT_EQ(Hints(h.start()), c.hints);
        // The window never spends the mana itself.
        EXPECT_EQ(ProfileManager::instance().profile.mana, c.mana);
        EXPECT_EQ(h.mana().gameObject().activeSelf(), c.toManaWindow);
        EXPECT_EQ(h.start().closeing, c.toManaWindow);
        if (c.toManaWindow) {
            EXPECT_EQ(h.mana().boosterSelected, c.picks);
            EXPECT_EQ(h.mana().boosterId, c.taps.back());
        }
    }
}

TEST(WindowStartLevelNewTest, HardLevelsAreThoseOfTwoAndMore) {
    struct Case {
        std::optional<float> difficulty;
        bool hard;
    };
    for (const Case& c : {Case{1.99f, false}, Case{2.0f, true}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.difficulty.value_or(-1.0f));
        StartWindows h;
        LevelManager::difficultyStats.clear();
        if (c.difficulty) {
            LevelManager::difficultyStats[20] = *c.difficulty;
        }
        h.OpenFor(20, StartWindows::Level(1), 100);
        EXPECT_EQ(Shown(h.start().difficultyBarRed), c.hard);
        EXPECT_EQ(Shown(h.start().hardCaption), c.hard);
        EXPECT_EQ(Shown(h.start().difficultyBarBlue), !c.hard);
        EXPECT_EQ(Shown(h.start().easyCaption), !c.hard);
    }
}

TEST(WindowStartLevelNewTest, TheGuideIsTheOneOfTheNextKeyOfTheTable) {
    struct Case {
        int level;
        AVATAR_TYPE guide;
    };
    for (const Case& c :
         {Case{16, AVATAR_TYPE::FAIRY}, Case{17, AVATAR_TYPE::GNOME}, Case{508, AVATAR_TYPE::FAIRY},
          Case{509, AVATAR_TYPE::GNOME}, Case{520, AVATAR_TYPE::GNOME}}) {
        SCOPED_TRACE(c.level);
        StartWindows h;
        h.OpenFor(c.level, StartWindows::Level(1), 100);
        for (size_t i = 0; i < h.start().guides.size(); ++i) {
            EXPECT_EQ(Shown(h.start().guides[i]),
                      static_cast<int>(i) + 1 == static_cast<int>(c.guide))
                << "guide " << i + 1;
        }
    }
}

// Three objectives take the first three slots, two the middle pair, one the last slot; a level
// without objectives leaves the slots as they were.
TEST(WindowStartLevelNewTest, ObjectivesTakeTheSlotsOfTheirNumber) {
    struct Case {
        int objectives;
        const char* slots;
    };
    StartWindows h;
    for (const Case& c :
         {Case{3, "ooo..."}, Case{2, "...oo."}, Case{1, ".....o"}, Case{0, ".....o"}}) {
        SCOPED_TRACE(c.objectives);
        h.OpenFor(20, StartWindows::Level(c.objectives), 100);
        std::string slots;
        for (const auto& slot : h.start().objectives) {
            slots += slot->gameObject().activeSelf() ? 'o' : '.';
        }
        EXPECT_EQ(slots, c.slots);
        h.start().gameObject().SetActive(false);
    }
    // The one objective of the last level, blue chips, shows their icon and count.
    const ObjectiveUI& slot = *h.start().objectives[5];
    EXPECT_TRUE(Shown(slot.iconBlue));
    EXPECT_FALSE(Shown(slot.iconPoints));
    EXPECT_TRUE(Shown(slot.counterNormal));
    EXPECT_FALSE(Shown(slot.counterPoints));
    EXPECT_EQ(slot.counterNormalText->text(), "20");
}

TEST(WindowStartLevelNewTest, AMonsterObjectiveShowsTheLevelsMonster) {
    StartWindows h;
    LevelDefinition level = StartWindows::Level(0);
    level.objective1 = {static_cast<int32_t>(OBJECTIVE_ID::MONSTER), 10};
    level.objective2 = {static_cast<int32_t>(OBJECTIVE_ID::POINTS), 5000};
    level.monsterParams = {3, 2, 2, 10, 3, 0, 2};  // a snowman with the ice golem's picture
    h.OpenFor(20, level, 100);
    const ObjectiveUI& monster = *h.start().objectives[3];
    EXPECT_TRUE(Shown(monster.iconMonster));
    EXPECT_EQ(monster.monsterImage->sprite(), "MonstersAvatars/iceGolem");
    const ObjectiveUI& points = *h.start().objectives[4];
    EXPECT_TRUE(Shown(points.iconPoints));
    EXPECT_TRUE(Shown(points.counterPoints));
    EXPECT_EQ(points.counterPointsText->text(), "5000");

    // Without a monster kind the picture stays what it was.
    h.start().gameObject().SetActive(false);
    level.monsterParams = {0, 0, 0, 0, 0, 0, 5};
    h.OpenFor(20, level, 100);
    EXPECT_EQ(monster.monsterImage->sprite(), "MonstersAvatars/iceGolem");
}

TEST(WindowStartLevelNewTest, TheHeaderStarsAndBestScoreAreTheLevels) {
    StartWindows h;
    LevelStats& stats = ProfileManager::instance().profile.levelStats[20];
    stats = {true, 2, 12345, 0};
    h.OpenFor(20, StartWindows::Level(1), 100);
    EXPECT_EQ(h.start().header->PlainText(), "Level 20");
    EXPECT_TRUE(h.start().bestScoreLabel->gameObject().activeSelf());
    EXPECT_EQ(h.start().bestScoreLabel->text(), "Best Score: 12345");
    EXPECT_TRUE(Shown(h.start().fullStars[0]));
    EXPECT_TRUE(Shown(h.start().fullStars[1]));
    EXPECT_FALSE(Shown(h.start().fullStars[2]));

    h.start().gameObject().SetActive(false);
    h.OpenFor(21, StartWindows::Level(1), 100);
    EXPECT_FALSE(h.start().bestScoreLabel->gameObject().activeSelf());
    EXPECT_FALSE(Shown(h.start().fullStars[0]));
}

// While a mission runs the panel moves left to make room for the mission's indicator, which
// shows the mission's progress so far; without one the indicator is hidden.
TEST(WindowStartLevelNewTest, ARunningMissionMakesRoomForItsIndicator) {
    StartWindows h;
    Profile& profile = ProfileManager::instance().profile;
    profile.missionType = static_cast<int32_t>(MISSION_TYPE::FIRE_SUPER_GEMS);
    profile.missionId = 1;
    profile.missionTresholds = {5, 10, 15};
    profile.actMissionValue = 7;
    profile.missionEndTimestamp =
        h.runner().engine().wallClock().Now() + engine::TimeSpan::FromHours(2);
    h.OpenFor(20, StartWindows::Level(1), 100);
    EXPECT_FLOAT_EQ(h.start().innerContainer->anchorMin().x,
                    WindowStartLevelBase::kMissionAnchorMinX);
    EXPECT_FLOAT_EQ(h.start().innerContainer->anchorMax().x,
                    WindowStartLevelBase::kMissionAnchorMaxX);
    ASSERT_TRUE(Shown(h.start().missionIndicator));
    const auto* indicator =
        h.start().missionIndicator->GetComponentInChildren<MissionIndicator>(true);
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->actValue, 7);
    EXPECT_EQ(indicator->actualValueText->text(), "7");

    h.start().gameObject().SetActive(false);
    profile.missionSuccess = true;
    h.OpenFor(20, StartWindows::Level(1), 100);
    EXPECT_FLOAT_EQ(h.start().innerContainer->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(h.start().innerContainer->anchorMax().x, 1.0f);
    EXPECT_FALSE(Shown(h.start().missionIndicator));
}

// The friends strip centres the player's card, slot rank − 1 of the cards, within the content's
// ends; a content no wider than its view stays where it is.
TEST(WindowStartLevelNewTest, TheFriendsStripCentresThePlayersCardWithinItsEnds) {
    struct Case {
        float content, view;
        int cards, rank;
        float x;
    };
    for (const Case& c :
         {Case{300.0f, 500.0f, 4, 2, 0.0f}, Case{1000.0f, 500.0f, 4, 1, 0.0f},
          Case{1000.0f, 500.0f, 4, 3, -375.0f}, Case{1000.0f, 500.0f, 4, 4, -500.0f}}) {
        SCOPED_TRACE(c.rank);
        EXPECT_FLOAT_EQ(WindowStartLevelBase::CentredStripX(c.content, c.view, c.cards, c.rank),
                        c.x);
        // The upright strip counts downward: the same card sits as far from the top.
        EXPECT_FLOAT_EQ(WindowStartLevelBase::CentredStripY(c.content, c.view, c.cards, c.rank),
                        -c.x);
    }
}

// Play hands only the picks to the level, whose scene the curtain loads; nothing is flagged
// without picks, and Play during the closing clip does nothing.
TEST(WindowStartLevelNewTest, PlayHandsThePicksToTheLevel) {
    StartWindows h;
    h.OpenFor(20, StartWindows::Level(1), 170);
    h.start().PlayClicked();
    EXPECT_EQ(h.app().boosterSelected, (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(h.app().shuldShowPowerupToolTip);
    EXPECT_EQ(Fader::instance()->sceneToLoad, GameScenes::kCoreGame);

    StartWindows picks;
    picks.OpenFor(20, StartWindows::Level(1), 170);
    picks.start().BoosterClicked(2);
    picks.start().PlayClicked();
    EXPECT_EQ(picks.app().boosterSelected, (std::array<bool, 3>{false, false, true}));

    StartWindows closing;
    closing.OpenFor(20, StartWindows::Level(1), 170);
    closing.start().BoosterClicked(2);
    closing.start().CloseClicked();
    closing.start().PlayClicked();
    EXPECT_EQ(closing.app().boosterSelected, (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(Fader::instance()->sceneToLoad.empty());
    closing.runner().Step(30);
    EXPECT_FALSE(closing.start().gameObject().activeSelf());
}

// The Play button pulses three seconds after the window opens and every three seconds after;
// a release of the pointer anywhere starts the three seconds again.
TEST(WindowStartLevelNewTest, PlayPulsesThreeSecondsAfterTheLastRelease) {
    StartWindows h;
    h.OpenFor(20, StartWindows::Level(1), 100);
    const engine::Animation& pulse = *h.start().playButton->GetComponent<engine::Animation>();
    const auto pulsing = [&] { return pulse.IsPlaying(StartWindowLook::kPulseClip); };
    h.runner().Step(170);
    EXPECT_FALSE(pulsing());
    h.runner().Step(12);
    EXPECT_TRUE(pulsing());

    // Two seconds into the next wait the player taps: no pulse at the third second, one at the
    // fifth.
    h.runner().Step(120);
    h.runner().TapAtScreen({5.0f, 5.0f});
    h.runner().Step(66);
    EXPECT_FALSE(pulsing());
    h.runner().Step(110);
    EXPECT_FALSE(pulsing());
    h.runner().Step(10);
    EXPECT_TRUE(pulsing());
}

}  // namespace
